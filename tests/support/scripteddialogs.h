#pragma once
// Dialogs for tests: answers come from a script, and everything shown is recorded.
#include "platform/dialogs.h"
#include <QList>
#include <QStringList>
#include <deque>
#include <variant>

namespace vopal::test {

struct Shown {
    enum Kind { Message, Input, OpenFile, Folder, Font, PrinterSetup } kind;
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult defaultButton = MsgResult::Ok;
    QString initial;      // input box start text, or open-file folder
    QString filter;
    InputStart inputStart = InputStart::Selected;   // how an input box's field opened
};

class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers, used in order; a message without a scripted answer gets its
    // default button, any other dialog is cancelled.
    void answerMessage(MsgResult r) { m_messages.push_back(r); }
    void answerInput(std::optional<QString> s) { m_inputs.push_back(std::move(s)); }
    void answerFile(std::optional<QString> s) { m_files.push_back(std::move(s)); }
    void answerFolder(std::optional<QString> s) { m_folders.push_back(std::move(s)); }
    void answerFont(std::optional<FontChoice> f) { m_fonts.push_back(std::move(f)); }
    void answerPrinterSetup(std::optional<PrinterChoice> c) { m_printer.push_back(std::move(c)); }
    // The choice the last printer set-up dialog showed.
    std::optional<PrinterChoice> printerSetupShown;

    QList<Shown> shown;
    // Titles of the messages shown, in order.
    QStringList messageTitles() const;
    const Shown *lastMessage() const;
    void clear() { shown.clear(); }

    MsgResult message(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override;
    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &initial,
                                    InputStart start = InputStart::Selected) override;
    std::optional<QString> openFile(const OpenFileRequest &request) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &start) override;
    std::optional<FontChoice> chooseFont(const FontChoice &preset) override;
    std::optional<PrinterChoice> printerSetup(const std::optional<PrinterChoice> &current,
                                              const PrinterList &printers) override;

private:
    std::deque<MsgResult> m_messages;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QString>> m_files;
    std::deque<std::optional<QString>> m_folders;
    std::deque<std::optional<FontChoice>> m_fonts;
    std::deque<std::optional<PrinterChoice>> m_printer;
};

} // namespace vopal::test
