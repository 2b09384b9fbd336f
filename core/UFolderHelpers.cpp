#include "core/UFolderHelpers.h"

#include "platform/system/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// `above`: the folders being copied on the way down, by their real paths, so that a link
// back to one of them is not followed round for ever.
bool copyFolder(const QString& From, const QString& To, QStringList& above)
{
    const QDir from(From);
    if (From.isEmpty() || !from.exists() || !QDir().mkpath(To))
        return false;
    const QString real = QFileInfo(From).canonicalFilePath();
    if (above.contains(real))
        return true;
    above.append(real);
    bool ok = true;
    for (const QFileInfo& e : from.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = QDir(To).filePath(e.fileName());
        if (e.isDir()) {
            ok = copyFolder(e.filePath(), target, above) && ok;
            continue;
        }
        if (QFileInfo::exists(target)) {
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(target);
        }
        ok = QFile::copy(e.filePath(), target) && ok;
    }
    above.removeLast();
    return ok;
}

} // namespace

bool CopyFolder(const QString& From, const QString& To)
{
    QStringList above;
    return copyFolder(From, To, above);
}

bool RemoveFolder(const QString& Path)
{
    QDir d(Path);
    if (Path.isEmpty() || !d.exists() || d.isRoot())
        return false;
    // Read-only files and folders at any depth go too, without a question: a folder must be
    // writable for what is in it to be removed.
    QFile::setPermissions(Path, QFile::permissions(Path) | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDirIterator it(Path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo e(p);
        if (e.isSymLink())
            continue;
        QFile::setPermissions(p, QFile::permissions(p) | QFile::ReadOwner | QFile::WriteOwner
                                     | (e.isDir() ? QFile::ExeOwner : QFile::Permissions()));
    }
    return d.removeRecursively();
}

bool MoveFolder(const QString& From, const QString& To)
{
    if (QDir().rename(From, To))
        return true;
    return CopyFolder(From, To) && RemoveFolder(From);
}

QString CompanyReportFolder(const QString& dbName)
{
    const QString reports = sys::JoinPath(sys::DataDir(), QStringLiteral("Report"));
    return dbName.isEmpty() ? reports : sys::JoinPath(reports, dbName);
}
