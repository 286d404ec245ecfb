#pragma once
// The windows of which a run has one at most (the list editor, the options,
// the conversion criteria, ...): made at their first use, then kept until they
// are destroyed, by their own close or on purpose. The run's context owns
// them, so that each window lives with the day, the settings and the editors
// it was made for, and goes with them.
#include <QObject>
#include <QPointer>
#include <map>
#include <typeindex>

namespace vopal {

class SingleWindows {
public:
    SingleWindows() = default;
    SingleWindows(const SingleWindows &) = delete;
    SingleWindows &operator=(const SingleWindows &) = delete;
    ~SingleWindows()
    {
        for (auto &[type, window] : m_windows)
            delete window.data();
    }

    // The window of type W, made by make() when there is none.
    template <class W, class Make>
    W *get(Make make)
    {
        QPointer<QObject> &p = m_windows[std::type_index(typeid(W))];
        if (!p)
            p = static_cast<QObject *>(make());
        return static_cast<W *>(p.data());
    }

    // The window of type W when there is one, nullptr otherwise.
    template <class W>
    W *find() const
    {
        const auto it = m_windows.find(std::type_index(typeid(W)));
        return it == m_windows.end() ? nullptr : static_cast<W *>(it->second.data());
    }

    // Destroys the window of type W at once (its next use makes a new one).
    template <class W>
    void destroy()
    {
        const auto it = m_windows.find(std::type_index(typeid(W)));
        if (it == m_windows.end())
            return;
        QObject *w = it->second.data();
        m_windows.erase(it);
        delete w;
    }

private:
    std::map<std::type_index, QPointer<QObject>> m_windows;
};

} // namespace vopal
