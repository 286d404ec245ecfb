// Choosing a roster export: the files refused with their message, what the
// header reader keeps, and the question of the period.
#include "conversion/conversioncommands.h"
#include "conversion/voltaneexport.h"
#include "platform/textfile.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// The refusal every refused file must show, compared whole, so its wording and its CR LF line ends
// both count for each refusedFiles row.
const QString kRefusal = QStringLiteral("Ce fichier n'est pas un fichier Voltane ! \r\nLa conversion est impossible."
                                        "\r\n\r\nChoisir un autre fichier s.v.p..");

QStringList twoPeriods()
{
    return {"[RLT]", "ROUL=R12", "LIEU=PARIS NORD", "DDA1=20040101", "DFA1=20040630", "DDA2=20040701",
            "DFA2=20041231", "[JOS]", "NUJS=1A"};
}

// Writes the bytes as given, with no line-end conversion, so each test decides where the CR LF
// pairs stand; the QFile closes at the end of the scope, before chooseExport reads the file.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

class TestVoltaneExport : public QObject {
    Q_OBJECT
private slots:
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The swap-file row carries this valid export, so its refusal can come only from the
        // ".SWP" name.
        const QByteArray valid = joinLines(twoPeriods());
        QTest::newRow("swap file, even with an export inside") << "R12.SWP" << valid;
        QTest::newRow("empty file") << "R12.txt" << QByteArray();
        // Each of these rows breaks only the first line, which must be exactly "[RLT]": a trailing
        // blank, lower case or an empty line before it all refuse the file.
        QTest::newRow("first line with a blank after") << "R12.txt" << QByteArray("[RLT] \r\nROUL=1\r\n");
        QTest::newRow("first line in lower case") << "R12.txt" << QByteArray("[rlt]\r\nROUL=1\r\n");
        QTest::newRow("empty first line") << "R12.txt" << QByteArray("\r\n[RLT]\r\n");
        QTest::newRow("another text") << "R12.txt" << QByteArray("Bonjour\r\n");
    }

    void refusedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        // Records each box that chooseExport opens; a refused file must open exactly one, the
        // refusal.
        ScriptedDialogs dialogs;
        const ExportChoice c = chooseExport(writeFile(dir, name, bytes));
        QCOMPARE(c.status, ExportChoice::Status::Refused);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, "Erreur !!");
        QCOMPARE(dialogs.shown[0].text, kRefusal);
        QCOMPARE(dialogs.shown[0].icon, MsgIcon::Exclamation);
    }

    void anExportOverTheSizeLimitIsToldWhatIsWrong()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        const QString path = writeFile(dir, "R12.txt", joinLines(twoPeriods()));
        {
            QFile f(path);
            // Padding to exactly kMaxExportBytes keeps the file at the limit and still choosable;
            // since it holds two periods the period question is asked, hence the "1" queued just
            // below.
            QVERIFY(f.resize(kMaxExportBytes));   // an export, padded at its end
        }
        dialogs.answerInput(QString("1"));
        QCOMPARE(chooseExport(path).status, ExportChoice::Status::Chosen);
        QCOMPARE(dialogs.messageTitles(), QStringList());

        {
            QFile f(path);
            // One byte over the limit is refused; the expected text reports 17 Mo against a
            // maximum of 16 Mo, so the size shown is rounded up to the next Mo.
            QVERIFY(f.resize(kMaxExportBytes + 1));
        }
        // Forgets the boxes of the first call, so only those opened for the oversized file are
        // counted.
        dialogs.clear();
        QCOMPARE(chooseExport(path).status, ExportChoice::Status::Refused);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, "Erreur !!");
        QCOMPARE(dialogs.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(dialogs.shown[0].text,
                 "Ce fichier est trop volumineux pour être converti ! \r\nTaille du fichier : 17 Mo, taille maximale "
                 "d'un fichier Voltane : 16 Mo.\r\nLa conversion est impossible.\r\n\r\nChoisir un autre fichier "
                 "s.v.p..");
    }

    void lowerCaseSwapNameIsTestedOnItsContent()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        // A lower-case ".swp" name is not refused by its name; with a valid first line and a
        // single DFA line, the file is chosen without any question.
        const ExportChoice c =
            chooseExport(writeFile(dir, "r12.swp", joinLines({"[RLT]", "ROUL=R12", "DFA1=20041231"})));
        QCOMPARE(c.status, ExportChoice::Status::Chosen);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void aFileThatCannotBeReadIsToldAndForgotten()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        // The file is never written, so the result is Unreadable rather than Refused, with its own
        // message.
        const ExportChoice c = chooseExport(dir.filePath("gone.txt"));
        QCOMPARE(c.status, ExportChoice::Status::Unreadable);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text, "Ce fichier ne peut pas être lu ! \r\n\r\nChoisir un autre fichier s.v.p..");
    }

    void header_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("roster");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("periods");
        QTest::addColumn<QString>("first1");
        QTest::addColumn<QString>("last2");

        QTest::newRow("two periods") << twoPeriods() << "R12" << "PARIS NORD" << 2 << "01/01/2004" << "31/12/2004";
        QTest::newRow("one period") << QStringList{"[RLT]", "DDA1=20040101", "DFA1=20040630"} << "" << "" << 1
                                    << "01/01/2004" << "";
        QTest::newRow("no DFA line") << QStringList{"[RLT]", "DDA1=20040101"} << "" << "" << 0 << "01/01/2004" << "";
        // Values are kept exactly as written after "=", blanks included.
        QTest::newRow("blanks of a value kept") << QStringList{"[RLT]", "ROUL= R12 ", "LIEU=LILLE"} << " R12 "
                                                << "LILLE" << 0 << "" << "";
        // The number of periods comes from the last DFA line read, here DFA2 giving 2; the earlier
        // DFA3 with a non-date value is overwritten.
        QTest::newRow("the last DFA line counts") << QStringList{"[RLT]", "DFA3=x", "DFA2=20040630"} << "" << "" << 2
                                                  << "" << "30/06/2004";
        // Reading stops at "[JOS]", so the later ROUL=2 and DFA1 lines are ignored and the roster
        // stays "1".
        QTest::newRow("nothing after the first day") << QStringList{"[RLT]", "ROUL=1", "[JOS]", "ROUL=2", "DFA1=1"}
                                                     << "1" << "" << 0 << "" << "";
        // A NUJS line does not stop the reading; the last ROUL line wins, giving "3".
        QTest::newRow("read to the end without a day") << QStringList{"[RLT]", "ROUL=1", "NUJS=1A", "ROUL=3"} << "3"
                                                       << "" << 0 << "" << "";
        QTest::newRow("keys in lower case ignored") << QStringList{"[RLT]", "roul=1", "dfa1=20040101"} << "" << ""
                                                    << 0 << "" << "";
        // The date is rebuilt from fixed positions: "200401" has no day, so it reads "/01/2004",
        // and an empty DFA1 still counts one period.
        QTest::newRow("short date") << QStringList{"[RLT]", "DDA1=200401", "DFA1="} << "" << "" << 1 << "/01/2004"
                                    << "";
        QTest::newRow("only line 1 must be the header") << QStringList{"[RLT]", "[RLT]", "ROUL=7"} << "7" << "" << 0
                                                        << "" << "";
    }

    void header()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, roster);
        QFETCH(QString, place);
        QFETCH(int, periods);
        QFETCH(QString, first1);
        QFETCH(QString, last2);
        RosterHeader h;
        QVERIFY(readRosterHeader(joinLines(lines), &h));
        QCOMPARE(h.roster, roster);
        QCOMPARE(h.place, place);
        QCOMPARE(h.periods, periods);
        // first and last are indexed from zero: first[0] is the start of period 1, last[1] the end
        // of period 2.
        QCOMPARE(h.first[0], first1);
        QCOMPARE(h.last[1], last2);
    }

    void periodQuestion_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("letter");   // "" when the choice ends without a period
        QTest::newRow("2") << QStringList{"2"} << 0 << "B";
        QTest::newRow("1") << QStringList{"1"} << 0 << "A";
        // "3", "0", "12", "A" and a blank are each refused with one error box, 5 in all, before
        // "2" chooses period B.
        QTest::newRow("wrong answers, then 2") << QStringList{"3", "0", "12", "A", " ", "2"} << 5 << "B";
        // An empty answer ends the choice without a period, after the single error for "3".
        QTest::newRow("empty answer") << QStringList{"3", ""} << 1 << "";
        // With no answer queued, the question is still asked once and the choice ends as
        // Cancelled.
        QTest::newRow("cancelled") << QStringList{} << 0 << "";
    }

    void periodQuestion()
    {
        QFETCH(QStringList, answers);
        QFETCH(int, errors);
        QFETCH(QString, letter);
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        for (const QString &a : answers)
            dialogs.answerInput(a);
        const ExportChoice c = chooseExport(writeFile(dir, "R12.txt", joinLines(twoPeriods())));
        QCOMPARE(c.status, letter.isEmpty() ? ExportChoice::Status::Cancelled : ExportChoice::Status::Chosen);
        if (!letter.isEmpty())
            QCOMPARE(c.letter, letter);
        int asked = 0, told = 0;
        for (const Shown &s : dialogs.shown) {
            // Each input box must be the period question listing both periods; every other box
            // must be the error message.
            if (s.kind == Shown::Input) {
                ++asked;
                QCOMPARE(s.title, "Choix de la période");
                QCOMPARE(s.initial, QString());
                QCOMPARE(s.text, "Il y a plusieurs périodes sur ce roulement :\r\n\r\n"
                                 "N°1  du 01/01/2004 au 30/06/2004\r\nN°2  du 01/07/2004 au 31/12/2004"
                                 "\r\n\r\nInscrire le numero de période (un seul chiffre s.v.p.) ");
            } else {
                ++told;
                QCOMPARE(s.title, "Erreur !!");
                QCOMPARE(s.text, "Vous avez fait une erreur \r\n\r\nInscrire le bon numéro s.v.p..");
                QCOMPARE(s.icon, MsgIcon::Exclamation);
            }
        }
        QCOMPARE(told, errors);
        // Each queued answer takes one question; an empty list still counts the one question that
        // was cancelled.
        QCOMPARE(asked, qMax<int>(1, int(answers.size())));
    }

    void onePeriodOrNoneAsksNothing()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        // Both headers reuse "R.txt", the second overwriting the first; one period or none gives
        // letter A with no box at all.
        for (const QStringList &lines : {QStringList{"[RLT]", "DFA1=20041231"}, QStringList{"[RLT]"}}) {
            const ExportChoice c = chooseExport(writeFile(dir, "R.txt", joinLines(lines)));
            QCOMPARE(c.status, ExportChoice::Status::Chosen);
            QCOMPARE(c.letter, "A");
        }
        QVERIFY(dialogs.shown.isEmpty());
    }

    void periodLetters()
    {
        // Period numbers map to letters from A onward: 1 gives A, 6 gives F.
        QCOMPARE(PeriodLetter(1), "A");
        QCOMPARE(PeriodLetter(6), "F");
    }
};

QTEST_MAIN(TestVoltaneExport)
#include "tst_voltaneexport.moc"
