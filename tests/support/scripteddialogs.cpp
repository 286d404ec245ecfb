#include "scripteddialogs.h"

namespace vopal::test {

ScriptedDialogs::ScriptedDialogs() { setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogs(nullptr); }

QStringList ScriptedDialogs::messageTitles() const
{
    QStringList t;
    for (const Shown &s : shown)
        if (s.kind == Shown::Message)
            t << s.title;
    return t;
}

const Shown *ScriptedDialogs::lastMessage() const
{
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (it->kind == Shown::Message)
            return &*it;
    return nullptr;
}

MsgResult ScriptedDialogs::message(const QString &title, const QString &text, MsgIcon icon,
                                   MsgButtons buttons, MsgResult defaultButton)
{
    Shown s{Shown::Message, title, text, icon, buttons, defaultButton, {}, {}};
    shown.append(s);
    if (m_messages.empty()) {
        if (buttons == MsgButtons::Ok)
            return MsgResult::Ok;
        return defaultButton;
    }
    const MsgResult r = m_messages.front();
    m_messages.pop_front();
    return r;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString &title, const QString &prompt,
                                                  const QString &initial)
{
    shown.append(Shown{Shown::Input, title, prompt, MsgIcon::None, MsgButtons::OkCancel, MsgResult::Ok, initial, {}});
    if (m_inputs.empty())
        return std::nullopt;
    auto r = m_inputs.front();
    m_inputs.pop_front();
    return r;
}

std::optional<QString> ScriptedDialogs::openFile(const OpenFileRequest &request)
{
    shown.append(Shown{Shown::OpenFile, request.title, {}, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok,
                       request.folder, request.filter});
    if (m_files.empty())
        return std::nullopt;
    auto r = m_files.front();
    m_files.pop_front();
    return r;
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString &title, const QString &start)
{
    shown.append(Shown{Shown::Folder, title, {}, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok, start, {}});
    if (m_folders.empty())
        return std::nullopt;
    auto r = m_folders.front();
    m_folders.pop_front();
    return r;
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice &preset)
{
    shown.append(Shown{Shown::Font, preset.name, {}, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok, {}, {}});
    if (m_fonts.empty())
        return std::nullopt;
    auto r = m_fonts.front();
    m_fonts.pop_front();
    return r;
}

std::optional<PrinterChoice> ScriptedDialogs::printerSetup(const std::optional<PrinterChoice> &current)
{
    shown.append(Shown{Shown::PrinterSetup, {}, {}, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok, {}, {}});
    printerSetupShown = current;
    if (m_printer.empty())
        return std::nullopt;
    auto r = m_printer.front();
    m_printer.pop_front();
    return r;
}

} // namespace vopal::test
