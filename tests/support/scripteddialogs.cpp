#include "scripteddialogs.h"
#include "platform/text.h"

namespace vopal::test {

namespace {

// The next scripted answer, taken off its queue; none once the queue is
// empty. The answer is taken out of its optional before it is handed back:
// copying an optional that may be empty makes GCC warn that the text inside
// it may be used uninitialized.
template <class T>
std::optional<T> takeNext(std::deque<std::optional<T>> &answers)
{
    if (answers.empty())
        return std::nullopt;
    std::optional<T> next;
    if (answers.front())
        next.emplace(std::move(*answers.front()));
    answers.pop_front();
    return next;
}

} // namespace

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
    // The text as the box says it: without the marks of its paths.
    Shown s{Shown::Message, title, withoutPathMarks(text), icon, buttons, defaultButton, {}, {}};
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
                                                  const QString &initial, InputStart start)
{
    shown.append(
        Shown{Shown::Input, title, withoutPathMarks(prompt), MsgIcon::None, MsgButtons::OkCancel, MsgResult::Ok, initial,
              {}, start});
    return takeNext(m_inputs);
}

std::optional<QString> ScriptedDialogs::openFile(const OpenFileRequest &request)
{
    shown.append(Shown{Shown::OpenFile, request.title, {}, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok,
                       request.folder, request.filter});
    return takeNext(m_files);
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString &title, const QString &start)
{
    shown.append(Shown{Shown::Folder, title, {}, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok, start, {}});
    return takeNext(m_folders);
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice &preset)
{
    // The preset: its name as the title, its size as the start text.
    shown.append(Shown{Shown::Font, preset.name, {}, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok,
                       QString::number(preset.size), {}});
    return takeNext(m_fonts);
}

std::optional<PrinterChoice> ScriptedDialogs::printerSetup(const std::optional<PrinterChoice> &current,
                                                          const PrinterList &)
{
    shown.append(Shown{Shown::PrinterSetup, {}, {}, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok, {}, {}});
    printerSetupShown = current;
    return takeNext(m_printer);
}

} // namespace vopal::test
