#pragma once
// The two steps of the roster conversion wizard: frmChoixFichier chooses the
// export and its period, frmCheminDossier chooses the drive and the name of
// the new roster folder and converts.
#include "browsers.h"
#include "conversion/conversioncommands.h"
#include "context/context.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vopal {

class DialogLineEdit;
class PathLabel;

// Second step. Created on first use and only hidden afterwards, so that it
// keeps its drive and its name box for the whole run.
class FrmCheminDossier : public QDialog {
    Q_OBJECT
public:
    explicit FrmCheminDossier(QWidget *parent = nullptr);

    // What the first step chose.
    void setSource(const ConversionSource &source) { m_source = source; }
    const ConversionSource &source() const { return m_source; }
    // The roster to convert and its validity, shown in Label11.
    void showRoster(const QString &roster, const QString &place, const QString &first, const QString &last);
    // The first step's exit forgets the name typed (the box keeps showing it).
    void forgetFolderName() { m_folderName.clear(); }
    QString folderName() const { return m_folderName; }
    QString driveRoot() const { return Unite->drive(); }

    void Unite_Change();
    void txtNomrlt_Change();
    void cmdConvertir_Click();
    void cmdAnnuler_Click();

    // What the last click of Convertir did.
    const ConvertOutcome &lastOutcome() const { return m_outcome; }

    DriveList *Unite = nullptr;
    FolderList *Repertoire = nullptr;
    PathLabel *Etiquette1 = nullptr;
    QLabel *Etiquette2 = nullptr;
    QLabel *Label11_0 = nullptr;
    QLabel *Label11_1 = nullptr;
    DialogLineEdit *txtNomrlt = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    ConversionSource m_source;
    QString m_folderName;
    ConvertOutcome m_outcome;
};

FrmCheminDossier *cheminDossierWindow(AppContext &ctx);
void deleteCheminDossierWindow(AppContext &ctx);

// First step, loaded anew at each opening.
class FrmChoixFichier : public QDialog {
    Q_OBJECT
public:
    explicit FrmChoixFichier(AppContext &ctx, QWidget *parent = nullptr);

    void Unite_Change();
    void Repertoire_Change();
    void Fichier_PathChange();
    void Fichier_Click(const QString &name);
    void cmdReglagePara_Click();
    void cmdSuite_Click();
    void cmdExit_Click();

    const ConversionSource &source() const { return m_source; }
    QString place() const { return m_place; }

    DriveList *Unite = nullptr;
    FolderList *Repertoire = nullptr;
    FileList *Fichier = nullptr;
    PathLabel *Etiquette1 = nullptr;
    QLabel *Etiquette2 = nullptr;

private:
    void forgetFile();
    void resetForAnotherConversion();

    AppContext &m_ctx;
    ConversionSource m_source;
    QString m_place;
    QString m_clicked;   // the file of the last click on the list, whatever came of it
};

// The editors' ConvertVoltane menu: the first step, shown modally.
void showConversionWizard(AppContext &ctx, QWidget *parent);

} // namespace vopal
