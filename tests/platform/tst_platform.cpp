// INI profile-string rules, Windows-1252 files, locale-free numbers, atomic writes.
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/runlock.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "support/frenchsystem.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QtTest>
#include <QLockFile>
#include <QScopeGuard>
#include <QSysInfo>
#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace vopal;
using namespace vopal::test;

class TestPlatform : public QObject {
    Q_OBJECT
    QString m_noFrench;   // why there is no French system here
private slots:
    void initTestCase()
    {
        // Every test below runs on a French system where there is one:
        // whatever the system's language, numbers in files keep their ".".
        m_noFrench = useFrenchSystem();
    }

    void numbersUnderAFrenchSystem()
    {
        if (!m_noFrench.isEmpty())
            QSKIP(qPrintable(m_noFrench));
        // The trap is live: the C library writes a comma here.
        char c[16];
        std::snprintf(c, sizeof c, "%g", 0.5);
        QCOMPARE(QString::fromLatin1(c), QStringLiteral("0,5"));
        QCOMPARE(formatNumber(0.5), QStringLiteral(".5"));
        QCOMPARE(formatNumber(170.5), QStringLiteral("170.5"));
        QCOMPARE(formatNumber(-1.25), QStringLiteral("-1.25"));
        QCOMPARE(formatNumber(1.5e20), QStringLiteral("1.5E+20"));
        QCOMPARE(valNumber(QStringLiteral("12.5")), 12.5);
        QCOMPARE(valNumber(QStringLiteral("12,5")), 12.0);
        QCOMPARE(decimalNumberAtStart(QStringLiteral("35.5 km")), 35.5);
        QCOMPARE(leadingNumber(QStringLiteral("4.3")), 4.3);
        // Through the settings file too.
        Sandbox box;
        const QString ini = box.path(QStringLiteral("t.ini"));
        QVERIFY(EcritureINI(ini, QStringLiteral("S"), QStringLiteral("K"), formatNumber(2.75)).ok);
        QCOMPARE(box.read(QStringLiteral("t.ini")), QByteArray("[S]\r\nK=2.75\r\n"));
        QCOMPARE(LectureINI(ini, QStringLiteral("S"), QStringLiteral("K")).number, 2.75);
    }

    void iniReadRules()
    {
        Sandbox box;
        box.writeLines(QStringLiteral("t.ini"), {
            QStringLiteral("; a comment line"),
            QStringLiteral("[Options]"),
            QStringLiteral(";Enaug=9"),
            QStringLiteral("  Enaug  =  1  "),
            QStringLiteral("ENAUG=2"),
            QStringLiteral("Quoted=\"  spaced  \""),
            QStringLiteral("Single='x'"),
            QStringLiteral("Mixed=\"x'"),
            QStringLiteral("Long=") + QString(300, u'a'),
            QStringLiteral("[options]"),
            QStringLiteral("Other=3"),
            QStringLiteral("[Cartouche]"),
            QStringLiteral("Nom=Dupré"),
        });
        const QString f = box.path(QStringLiteral("t.ini"));
        QCOMPARE(LectureINI(f, QStringLiteral("options"), QStringLiteral("enaug")).text, QStringLiteral("1"));
        // The first of duplicate sections wins: a key of the second is not found.
        QCOMPARE(LectureINI(f, QStringLiteral("Options"), QStringLiteral("Other")).length, 0);
        QCOMPARE(LectureINI(f, QStringLiteral("Options"), QStringLiteral("Quoted")).text, QStringLiteral("  spaced  "));
        QCOMPARE(LectureINI(f, QStringLiteral("Options"), QStringLiteral("Single")).text, QStringLiteral("x"));
        QCOMPARE(LectureINI(f, QStringLiteral("Options"), QStringLiteral("Mixed")).text, QStringLiteral("\"x'"));
        const IniRead lng = LectureINI(f, QStringLiteral("Options"), QStringLiteral("Long"));
        QCOMPARE(lng.length, 254);
        QCOMPARE(lng.text, QString(254, u'a'));
        QCOMPARE(LectureINI(f, QStringLiteral("Cartouche"), QStringLiteral("Nom")).text, QStringLiteral("Dupré"));
        // A file read once answers every key as reading it again would.
        const IniDocument doc = IniDocument::fromFile(f);
        for (const auto &[section, key] : {std::pair{"options", "enaug"}, {"Options", "Other"}, {"Options", "Quoted"},
                                           {"OPTIONS", "Single"}, {"Options", "Mixed"}, {"Options", "Long"},
                                           {" Cartouche ", "Nom"}, {"Cartouche", "Enaug"}, {"Absent", "Nom"}}) {
            const IniRead once = doc.read(QString::fromLatin1(section), QString::fromLatin1(key));
            const IniRead again = LectureINI(f, QString::fromLatin1(section), QString::fromLatin1(key));
            QCOMPARE(once.text, again.text);
            QCOMPARE(once.length, again.length);
        }
        const IniRead missing = LectureINI(box.path(QStringLiteral("none.ini")), QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle"));
        QCOMPARE(missing.text, QString());
        QCOMPARE(missing.number, 0.0);
        QCOMPARE(missing.length, 0);
    }

    void iniWriteKeepsFile()
    {
        Sandbox box;
        box.write(QStringLiteral("t.ini"), "; kept\r\n[A]\r\nk1=1\r\n\r\n[B]\r\nx=y\r\n");
        const QString f = box.path(QStringLiteral("t.ini"));
        QVERIFY(EcritureINI(f, QStringLiteral("a"), QStringLiteral("K1"), QStringLiteral("one")).ok);
        QVERIFY(EcritureINI(f, QStringLiteral("A"), QStringLiteral("k2"), QStringLiteral("é")).ok);
        QVERIFY(EcritureINI(f, QStringLiteral("C"), QStringLiteral("z"), QStringLiteral("3")).ok);
        QCOMPARE(box.read(QStringLiteral("t.ini")),
                 QByteArray("; kept\r\n[A]\r\nK1=one\r\nk2=\xE9\r\n\r\n[B]\r\nx=y\r\n[C]\r\nz=3\r\n"));
        // A missing file is created; a missing folder is not.
        QVERIFY(EcritureINI(box.path(QStringLiteral("new.ini")), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")).ok);
        QCOMPARE(box.read(QStringLiteral("new.ini")), QByteArray("[S]\r\nk=v\r\n"));
        const WriteResult r = EcritureINI(box.path(QStringLiteral("nofolder/x.ini")), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        QVERIFY(!r.ok);
        QVERIFY(!QFile::exists(box.path(QStringLiteral("nofolder"))));
        // A value never breaks a line: what the file cannot hold whole is
        // refused and the file stays as it was.
        const QByteArray before = box.read(QStringLiteral("t.ini"));
        const QList<IniWrite> unstorable{
            {QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("a\r\nb")},
            {QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("a\nb")},
            {QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("R\u03A9")},   // Greek omega
            {QStringLiteral("B"), QStringLiteral("x\ry"), QStringLiteral("v")},
            {QStringLiteral("B\u4E00"), QStringLiteral("x"), QStringLiteral("v")},
        };
        for (const IniWrite &w : unstorable) {
            const WriteResult refused = EcritureINI(f, w.section, w.key, w.value);
            QVERIFY(!refused.ok);
            QVERIFY(!refused.error.isEmpty());
            QCOMPARE(box.read(QStringLiteral("t.ini")), before);
        }
        // Several keys: one that cannot be written keeps the others out too.
        QVERIFY(!EcritureINIMany(f, {{QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("z")},
                                     {QStringLiteral("B"), QStringLiteral("w"), QStringLiteral("\u20AC\u03A9")}})
                     .ok);
        QCOMPARE(box.read(QStringLiteral("t.ini")), before);
        // Every character of Windows-1252 is written whole.
        QVERIFY(EcritureINI(f, QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("\u20AC \u0153 \u00C9")).ok);
        QCOMPARE(LectureINI(f, QStringLiteral("B"), QStringLiteral("x")).text, QStringLiteral("\u20AC \u0153 \u00C9"));
    }

    void iniFileOverTheLimitIsSaidOnce()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        QByteArray big("[A]\r\nk=1\r\n");
        big += QByteArray(kMaxIniBytes, ';');
        box.write(QStringLiteral("big.ini"), big);
        const QString f = box.path(QStringLiteral("big.ini"));
        // Read as missing, never rewritten: and said, once for the run.
        QCOMPARE(LectureINI(f, QStringLiteral("A"), QStringLiteral("k")).text, QString());
        QCOMPARE(LectureINI(f, QStringLiteral("A"), QStringLiteral("k")).text, QString());
        QVERIFY(!EcritureINI(f, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")).ok);
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.shown[0].text, QStringLiteral("Le fichier ") + f
                                        + QStringLiteral(" dépasse la taille maximale de 4 Mo : il n'est pas lu.\r\n"
                                                         "Ce qu'il contient n'est pas pris en compte et il n'est pas "
                                                         "modifié."));
        QCOMPARE(box.read(QStringLiteral("big.ini")), big);
    }

    void numberRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "62.5" << 62.5;
        QTest::newRow("leading blank") << " 1" << 1.0;
        QTest::newRow("inner blank") << "1 2" << 12.0;
        QTest::newRow("trailing letters") << "1x" << 1.0;
        QTest::newRow("leading letter") << "x1" << 0.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("hex 16 bits") << "&HFFFF" << -1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("sign") << "-3" << -3.0;
        QTest::newRow("no leading zero") << ".5" << 0.5;
        QTest::newRow("comma stops") << "12,5" << 12.0;
        QTest::newRow("exponent") << "1.5E2" << 150.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("km with unit") << "12 km" << 12.0;
        QTest::newRow("thousands blank") << "1 200" << 1200.0;
    }
    void numberRule()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(valNumber(text), value);
    }

    void numberWriting()
    {
        QCOMPARE(formatNumber(170.5), QStringLiteral("170.5"));
        QCOMPARE(formatNumber(0.5), QStringLiteral(".5"));
        QCOMPARE(formatNumber(-0.5), QStringLiteral("-.5"));
        QCOMPARE(formatNumber(0), QStringLiteral("0"));
        QCOMPARE(formatNumber(1200), QStringLiteral("1200"));
        QCOMPARE(formatNumberSigned(640), QStringLiteral(" 640"));
        QCOMPARE(formatNumberSigned(-1), QStringLiteral("-1"));
        QCOMPARE(roundHalfEven(8.5), 8LL);
        QCOMPARE(roundHalfEven(9.5), 10LL);
        QCOMPARE(leadingNumber(QStringLiteral("  12.5 ")), 12.5);
        QCOMPARE(leadingNumber(QStringLiteral("-3")), -3.0);
        QCOMPARE(leadingNumber(QStringLiteral("1 2")), 1.0);
        QCOMPARE(leadingNumber(QStringLiteral("abc")), 0.0);
    }

    // Upper-casing stays inside Windows-1252: a capital the files cannot
    // hold leaves the character as it was.
    void upperCp1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("accents") << "éœÿš" << "ÉŒŸŠ";
        QTest::newRow("micro sign stays") << "aµb" << "AµB";
        QTest::newRow("sharp s") << "ß" << "SS";
    }
    void upperCp1252()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(::vopal::upperCp1252(text), upper);
        QVERIFY(fitsCp1252(::vopal::upperCp1252(text)));
    }

    void cp1252RoundTrip()
    {
        QByteArray all;
        for (int b = 0x20; b <= 0xFF; ++b)
            all.append(char(b));
        const QString text = fromCp1252(all);
        QCOMPARE(toCp1252(text), all);
        QCOMPARE(fromCp1252("\x80\xE9\x9C"), QStringLiteral("€éœ"));
        QCOMPARE(toCp1252(QStringLiteral("\u4E2D")), QByteArray("?"));
    }

    void lineEnds()
    {
        QCOMPARE(splitLines("a\r\nb\r\n"), (QStringList{"a", "b"}));
        QCOMPARE(splitLines("a\nb\rc"), (QStringList{"a", "b", "c"}));
        QCOMPARE(splitLines("a\r\n\r\n"), (QStringList{"a", ""}));
        QCOMPARE(splitLines(""), QStringList());
    }

    void atomicWriteFailureKeepsOldFile()
    {
        Sandbox box;
        box.write(QStringLiteral("f.txt"), "old\r\n");
        box.seams.writeFailure = [](const QString &) { return true; };
        const WriteResult r = writeTextLines(box.path(QStringLiteral("f.txt")), {QStringLiteral("new")});
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(box.read(QStringLiteral("f.txt")), QByteArray("old\r\n"));
        box.seams.writeFailure = nullptr;
        QVERIFY(appendTextLine(box.path(QStringLiteral("f.txt")), QStringLiteral("gare")).ok);
        QCOMPARE(box.read(QStringLiteral("f.txt")), QByteArray("old\r\ngare\r\n"));
        QVERIFY(QDir(box.base()).entryList(QDir::Files).size() == 1); // no temporary file left
    }

    void seamsLastAsLongAsTheirSandbox()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("f.txt"));
        const PlatformSeams *during = nullptr;
        {
            Sandbox box;
            box.seams.writeFailure = [](const QString &) { return true; };
            during = &platformSeams();
            QVERIFY(!writeFileAtomic(path, "x").ok);
        }
        // The real platform again: no test leaves a seam to the next.
        QVERIFY(&platformSeams() != during);
        QVERIFY(writeFileAtomic(path, "x").ok);
    }

    // The data folder kept to one run: a live run's lock keeps a second one
    // out, a lock file that names no run (its run stopped before writing it)
    // is taken over once it is old, and left while it may still be written.
    void dataFolderLock_data()
    {
        // "run": held by a live run of this machine; "over": left by a run of
        // this machine that is over (written before this boot); "other": left
        // by a run of another machine; "empty": a lock file naming no run.
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("age");        // seconds since the lock file was written; below 0, in the future
        QTest::addColumn<bool>("readOnly");  // the data folder cannot be written
        QTest::addColumn<int>("state");      // DataFolderLock::State
        const int held = int(DataFolderLock::State::Held), live = int(DataFolderLock::State::HeldByAnotherRun),
                  ask = int(DataFolderLock::State::OwnerUnknown), none = int(DataFolderLock::State::NotLockable);
        QTest::newRow("free") << "" << 0 << false << held;
        QTest::newRow("held by a live run") << "run" << 0 << false << live;
        QTest::newRow("held by a live run for days") << "run" << 300000 << false << live;
        QTest::newRow("held by a live run, in the future") << "run" << -7200 << false << live;
        QTest::newRow("left by a run that is over") << "over" << 60 << false << held;
        QTest::newRow("of another machine") << "other" << 60 << false << ask;
        QTest::newRow("of another machine, just made") << "other" << 0 << false << ask;
        QTest::newRow("of another machine, in the future") << "other" << -7200 << false << ask;
        QTest::newRow("naming no run, old") << "empty" << 60 << false << held;
        QTest::newRow("naming no run, just made") << "empty" << 0 << false << live;
        QTest::newRow("naming no run, in the future") << "empty" << -7200 << false << ask;
        // Where nothing can be written, no lock is taken over and none can be
        // made: only a live run of this machine is told apart.
        QTest::newRow("read-only, free") << "" << 0 << true << none;
        QTest::newRow("read-only, held by a live run") << "run" << 0 << true << live;
        QTest::newRow("read-only, left by a run that is over") << "over" << 60 << true << none;
        QTest::newRow("read-only, of another machine") << "other" << 60 << true << none;
        QTest::newRow("read-only, naming no run") << "empty" << 60 << true << none;
        QTest::newRow("read-only, naming no run, in the future") << "empty" << -7200 << true << none;
    }
    void dataFolderLock()
    {
        QFETCH(QString, held);
        QFETCH(int, age);
        QFETCH(bool, readOnly);
        QFETCH(int, state);
        if (readOnly && ::geteuid() == 0)
            QSKIP("the superuser writes into read-only folders (tst_secondstart starts a run without it)");
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        std::optional<DataFolderLock> first;
        if (held == u"run") {
            first.emplace(dir.path());
            QCOMPARE(first->state(), DataFolderLock::State::Held);
        } else if (!held.isEmpty()) {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (held == u"over")
                f.write("4242\nvopal\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId()
                        + "\nan earlier boot\n");
            else if (held == u"other")
                f.write("4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
        }
        const QDateTime written = QDateTime::currentDateTime().addSecs(-age);
        if (age != 0) {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        const QByteArray before = QFileInfo::exists(lockFile) ? fileBytes(lockFile) : QByteArray();
        const QFileDevice::Permissions writable = QFileInfo(dir.path()).permissions();
        if (readOnly)
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), writable); });

        DataFolderLock second(dir.path());
        QCOMPARE(int(second.state()), state);
        QCOMPARE(second.otherMachine(), held == u"other" && state == int(DataFolderLock::State::OwnerUnknown)
                                            ? QStringLiteral("autre-pc") : QString());
        if (state == int(DataFolderLock::State::OwnerUnknown)) {
            // The lock found is left as it was until the driver says so.
            QCOMPARE(fileBytes(lockFile), before);
            QVERIFY(qAbs(second.written().secsTo(written)) <= 1);
            QCOMPARE(second.writtenInTheFuture(), age < 0);
            QCOMPARE(second.takeOver(), DataFolderLock::State::Held);
            QCOMPARE(second.state(), DataFolderLock::State::Held);
        }
        if (second.state() == DataFolderLock::State::Held) {
            // This run's own lock is there now.
            QLockFile mine(lockFile);
            qint64 pid = 0;
            QVERIFY(mine.getLockInfo(&pid, nullptr, nullptr));
            QCOMPARE(pid, QCoreApplication::applicationPid());
        } else if (!held.isEmpty()) {
            QCOMPARE(fileBytes(lockFile), before);
        }
    }

    // "Oui" takes over the lock the driver was told of, not one that another
    // run wrote in its place meanwhile.
    void dataFolderLockTakenOverOnlyAsFound()
    {
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        QFile f(lockFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
        f.close();
        DataFolderLock lock(dir.path());
        QCOMPARE(lock.state(), DataFolderLock::State::OwnerUnknown);
        // Meanwhile a third machine's run took the folder.
        QVERIFY(QFile::remove(lockFile));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("77\nvopal\ntroisieme-pc\nfedcba9876543210fedcba9876543210\nits boot\n");
        f.close();
        QCOMPARE(lock.takeOver(), DataFolderLock::State::OwnerUnknown);
        QCOMPARE(lock.otherMachine(), QStringLiteral("troisieme-pc"));
        QVERIFY(fileBytes(lockFile).startsWith("77\n"));
        QCOMPARE(lock.takeOver(), DataFolderLock::State::Held);
    }

    void plainFileNames()
    {
        QVERIFY(isPlainFileName(QStringLiteral("12 2bis.txt")));
        for (const char *bad : {"", ".", "..", "a/b", "a\\b", "a:b", "x?", "trail."})
            QVERIFY2(!isPlainFileName(QString::fromLatin1(bad)), bad);
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
