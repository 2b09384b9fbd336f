// The folder helpers: a copy replaces what is there (read-only files too), a move leaves
// nothing behind, a removal takes read-only files and folders at any depth without a
// question, and a removal of nothing, or of the root, is refused.

#include "core/UFolderHelpers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

void write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kReadOnlyDir = kReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// A folder with a file, a read-only file and a read-only sub-folder holding a read-only file.
void makeTree(const QString& root)
{
    write(root + QStringLiteral("/a.fr3"), "a");
    write(root + QStringLiteral("/b.fr3"), "b");
    write(root + QStringLiteral("/sub/c.fr3"), "c");
    QFile::setPermissions(root + QStringLiteral("/b.fr3"), kReadOnly);
    QFile::setPermissions(root + QStringLiteral("/sub/c.fr3"), kReadOnly);
    QFile::setPermissions(root + QStringLiteral("/sub"), kReadOnlyDir);
}

} // namespace

class TstFolderHelpers : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void copyReplacesWhatIsThere()
    {
        const QString from = tmp.filePath(QStringLiteral("copy-from")), to = tmp.filePath(QStringLiteral("copy-to"));
        makeTree(from);
        write(to + QStringLiteral("/b.fr3"), "old");
        QFile::setPermissions(to + QStringLiteral("/b.fr3"), kReadOnly);
        QVERIFY(CopyFolder(from, to));
        QCOMPARE(read(to + QStringLiteral("/a.fr3")), QByteArray("a"));
        QCOMPARE(read(to + QStringLiteral("/b.fr3")), QByteArray("b"));
        QCOMPARE(read(to + QStringLiteral("/sub/c.fr3")), QByteArray("c"));
        QCOMPARE(read(from + QStringLiteral("/a.fr3")), QByteArray("a"));  // the source stays
    }

    // A link back to a folder being copied ends the descent; a linked folder elsewhere is
    // copied as a folder.
    void copyFollowsLinksButNotRoundInACircle()
    {
        const QString from = tmp.filePath(QStringLiteral("link-from")), to = tmp.filePath(QStringLiteral("link-to"));
        const QString other = tmp.filePath(QStringLiteral("link-other"));
        write(from + QStringLiteral("/sub/a.fr3"), "a");
        write(other + QStringLiteral("/o.fr3"), "o");
        QVERIFY(QFile::link(from, from + QStringLiteral("/sub/back")));
        QVERIFY(QFile::link(other, from + QStringLiteral("/other")));
        QVERIFY(CopyFolder(from, to));
        QCOMPARE(read(to + QStringLiteral("/sub/a.fr3")), QByteArray("a"));
        QCOMPARE(read(to + QStringLiteral("/other/o.fr3")), QByteArray("o"));
        QVERIFY(QFileInfo(to + QStringLiteral("/sub/back")).isDir());
        QVERIFY(!QFileInfo::exists(to + QStringLiteral("/sub/back/sub")));
    }

    void moveLeavesNothingBehind()
    {
        const QString from = tmp.filePath(QStringLiteral("move-from")), to = tmp.filePath(QStringLiteral("move-to"));
        makeTree(from);
        QVERIFY(MoveFolder(from, to));
        QVERIFY(!QFileInfo::exists(from));
        QCOMPARE(read(to + QStringLiteral("/sub/c.fr3")), QByteArray("c"));
    }

    void removeTakesReadOnlyContentsWithoutAQuestion()
    {
        const QString root = tmp.filePath(QStringLiteral("remove"));
        makeTree(root);
        qxtest::DialogScript script;
        QVERIFY(RemoveFolder(root));
        QVERIFY(!QFileInfo::exists(root));
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing") << QStringLiteral("/no/such/folder/here");
        QTest::newRow("root") << QStringLiteral("/");
    }
    void refusals()
    {
        QFETCH(QString, path);
        QVERIFY(!RemoveFolder(path));
        QVERIFY(QFileInfo::exists(QStringLiteral("/")));
        if (path != u"/")  // nothing to copy from
            QVERIFY(!CopyFolder(path, tmp.filePath(QStringLiteral("refused"))));
    }
};

QX_TEST_CLASS(TstFolderHelpers)
#include "tst_folderhelpers.moc"
