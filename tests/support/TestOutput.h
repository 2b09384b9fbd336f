#pragma once
// Where tests leave pictures for a person to look at: $QX_TEST_OUTPUT, else test-output/
// in the build folder (beside bin/).

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

namespace qxtest {

inline QString TestOutputDir()
{
    QString dir = qEnvironmentVariable("QX_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../test-output"));
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// The window as it shows now, saved as <name>.png in the output folder; the path.
inline QString SaveScreenshot(QWidget& w, const QString& name)
{
    const QString path = QDir(TestOutputDir()).filePath(name + QStringLiteral(".png"));
    w.grab().save(path);
    return path;
}

} // namespace qxtest
