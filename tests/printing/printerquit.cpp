// A program that asks the print system for its printers from its start, as
// Vopal does, and ends as Vopal ends, at the word of the test that drives it
// through its input and output: it says "asking" once the question is under
// way, leaves its event loop at once on "quit", ends as the program does,
// says "ended", and returns on "exit".
#include "platform/ui/printerlist.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

bool heard(const char *word)
{
    char line[64];
    return std::fgets(line, sizeof line, stdin) && std::strncmp(line, word, std::strlen(word)) == 0;
}

void say(const char *word)
{
    std::puts(word);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vopal::PrinterQuestions questions;
    questions.startReading();
    say("asking");
    if (!heard("quit"))
        return 2;
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int rc = questions.end(app.exec());
    say("ended");
    if (!heard("exit"))
        return 3;
    return rc;
}
