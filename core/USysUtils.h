#pragma once
// System utilities: the program's per-user settings (the "registry"), files and folders,
// the computer's name, free disk space, internet and address checks, the program's
// release date, tones, the EAN-13 check digit and the Persian texts of the grids.
//
// The per-user settings are QSettings in the native format under organisation
// "Voskarin", application "Accounting system" (~/.config/Voskarin/Accounting system.conf);
// sub-keys ("Factor", "Ghabz", "Both", ...) are groups of it.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

// An operating-system failure, with the system's message.
class EOSError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings value that could not be written.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------------
// Per-user settings

// Kinds of values.
enum : quint8 { rkText = 0, rkDate = 1, rkInteger = 2, rkBoolean = 3, rkFloat = 4 };

// Reads a value as the kind says (QString, QDateTime, int, bool, double) into `value`;
// a missing value leaves it as it was; a value that cannot be read as its kind sets it to
// null and shows "اشکال در خواندن اطلاعات از رجيستري".
void ReadAppRegValue(quint8 kind, const QString& name, QVariant& value);
void ReadAppRegSubValue(const QString& subKey, quint8 kind, const QString& name, QVariant& value);
// Writes the value converted to the kind; a value that does not convert, or a store that
// cannot be written, raises ERegistryException.
void WriteAppRegValue(quint8 kind, const QString& name, const QVariant& value);
void WriteAppRegSubValue(const QString& subKey, quint8 kind, const QString& name, const QVariant& value);
// Settings writes a screen makes: a value or store that fails is written to the error log
// under `who` and shown once, `message` or, when it is empty, the failure's own text;
// false then.
bool TryRegistryWrite(const QString& who, const QString& message, const std::function<void()>& work);

// ---------------------------------------------------------------------------------------
// Computer, files and folders

// The system settings folder (/etc; see SystemSettingsDir).
QString GetWinDir();
// The host name; raises EOSError when the system gives none.
QString GetPcName();
// True when the file system that holds the path (its nearest existing folder; "/" for an
// empty text) has at least the bytes needed free for this user, and also when it exists but
// its free space cannot be read. False for a path on no file system.
bool HasFreeDiskSpace(const QString& path, qint64 bytesNeeded);
// True when the folder exists and holds no entry at all (hidden ones count); false for a
// missing folder and for "/".
bool IsFolderEmpty(const QString& folder);
// Appends the full path of every file in the folder that matches the mask (a wildcard,
// without case), then does the same in each sub-folder whose name does not begin with
// ".", depth first, by name.
void FindFilesInTree(QStringList& list, const QString& folder, const QString& mask);
// Copies in blocks of 2048 bytes, creating or overwriting the target; raises EInOutError.
void CopyFileByBlocks(const QString& source, const QString& target);
// Deletes every file of the program's temporary folder (TmpPath); each one that cannot be deleted is
// reported with "نمي توانم فايلهاي زائد را پاك كنم" and makes the result false.
bool ClearTmpFiles();
// Hands a file or an address to the desktop to open; true.
bool ShellOpenMaximized(const QString& fileOrAddress);

// ---------------------------------------------------------------------------------------
// Internet

// Whether the internet is reached: the desktop's network state when it knows it (online
// or disconnected), else a connection to the probe address within its time-out.
bool IsInternetConnected();
struct InternetProbe {
    QString host;
    quint16 port = 0;
    int timeoutMs = 1500;
    bool askDesktop = true;  // ask the desktop's network state first
};
// The probe in force: the installation's internet test host and port (server INI,
// section Install). Tests set their own.
InternetProbe CurrentInternetProbe();
void SetInternetProbe(const InternetProbe& probe);
void ResetInternetProbe();
// A TCP connection to host and port succeeds within the time-out.
bool TcpReachable(const QString& host, quint16 port, int timeoutMs);

// Requests the address (proxy as the desktop sets it, none for loopback) and reads the
// reply's status: true only for 200 and 401; false when nothing answers within the time-out
// or another status comes.
bool IsUrlAvailable(const QString& address, int timeoutMs = 8000);

// ---------------------------------------------------------------------------------------
// Release date

// The program's version data: the release date (Solar "YYYY/MM/DD") that the executable
// carries in a marked record (the build day, or QX_RELEASE_DATE when the build sets it).
struct TEXEVersionData {
    QString rDate;
};
// Reads the version data of a file into `data`; a record without rDate leaves it as it
// was; a file that cannot be read, or holds no version data, raises EOSError.
void ReadFileRDate(const QString& fileName, TEXEVersionData& data);

// ---------------------------------------------------------------------------------------
// Others

// Sounds a tone (the desktop's beep) and returns when its duration has passed; (0, 0)
// plays nothing.
void PlayBeep(quint32 frequency, quint32 durationMs);
// Puts the EAN-13 check digit of the first twelve digits in place of the thirteenth
// character; false, and nothing changed, for a code shorter than 13 characters. A
// character that is not a digit raises EConvertError.
bool EanCheckDigit(QString& code);
// The code with its EAN-13 check digit in place of the thirteenth character; nothing for a
// code shorter than 13 characters or one whose first twelve are not all digits.
std::optional<QString> WithEanCheckDigit(QString code);

// Puts the Persian texts of the grids in force (the table lives with the grids:
// platform/grid/GridTexts).
void SetFarsiGridTexts();
