/*
 * Gathers the program's small system services: typed per-user settings, disk and file helpers,
 * connection tests, the release date carried inside the program file, and barcode check digits.
 * Settings pass through one pair of converters, so what writeValue stores as text is what
 * readValue can parse for the same kind. Connection tests take their target from an override if
 * one is set, otherwise from the installation settings. The release date is built into a marked
 * byte record at compile time, and ReadFileRDate finds that record by searching a file's bytes for
 * the marker.
 */
#include "core/USysUtils.h"

#include "platform/grid/GridTexts.h"

#include "core/ErrorLog.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "core/USolarDate.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Sound.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QStorageInfo>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

// ---------------------------------------------------------------------------------------
// Per-user settings

namespace {

std::unique_ptr<QSettings> appKey(const QString& subKey)
{
    // QSettings separates groups with "/", so a subkey written with backslashes is converted on a
    // copy. The group stays open for the life of the returned object, and the callers' names
    // resolve inside it.
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Voskarin"),
                                         QStringLiteral("Accounting system"));
    if (!subKey.isEmpty())
        s->beginGroup(QString(subKey).replace(u'\\', u'/'));
    return s;
}

const QString kRegReadError = QStringLiteral("اشکال در خواندن اطلاعات از رجيستري");

// The stored text read as the kind; nothing when it does not read so.
std::optional<QVariant> fromStored(quint8 kind, const QVariant& stored)
{
    const QString t = stored.toString();
    bool ok = false;
    switch (kind) {
    case rkText:
        return QVariant(t);
    case rkDate: {
        // A store may hand back a typed date, which needs no parsing. A text is tried with
        // milliseconds, the form toStored writes, and then as plain ISO.
        if (stored.metaType().id() == QMetaType::QDateTime)
            return stored;
        QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!d.isValid())
            d = QDateTime::fromString(t, Qt::ISODate);
        if (!d.isValid())
            return std::nullopt;
        return QVariant(d);
    }
    case rkInteger: {
        // The whole trimmed text must be a number: " 12 " reads as 12, while "12x" gives nothing
        // and readValue reports an error.
        const int v = t.trimmed().toInt(&ok);
        return ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
    }
    case rkBoolean: {
        const QString l = t.trimmed().toLower();
        if (l == u"true" || l == u"1")
            return QVariant(true);
        if (l == u"false" || l == u"0")
            return QVariant(false);
        return std::nullopt;
    }
    case rkFloat: {
        const double v = t.trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The value as the text that is stored for the kind.
QString toStored(quint8 kind, const QString& name, const QVariant& value)
{
    bool ok = true;
    QString r;
    switch (kind) {
    case rkText:
        r = value.toString();
        break;
    case rkDate: {
        // A bare date is stored as midnight of that day, so that it reads back as a date with time
        // like the others.
        QDateTime d = value.metaType().id() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
        ok = d.isValid();
        r = d.toString(Qt::ISODateWithMs);
        break;
    }
    case rkInteger:
        r = QString::number(value.toInt(&ok));
        break;
    case rkBoolean:
        ok = value.canConvert<bool>();
        r = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case rkFloat:
        // 17 significant digits are enough for a double to read back exactly: 0.1 is stored as
        // 0.10000000000000001 and parses to the same value.
        r = QString::number(value.toDouble(&ok), 'g', 17);
        break;
    default:
        ok = false;
    }
    // An empty variant is refused for every kind, including rkText, whose branch never clears ok.
    if (!ok || value.isNull())
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name).toStdString());
    return r;
}

void readValue(const QString& subKey, quint8 kind, const QString& name, QVariant& value)
{
    // Three outcomes: a missing name leaves value as the caller set it, so a default can be put
    // there beforehand; a store or text that cannot be read shows the message and clears value;
    // otherwise value gets the parsed result.
    auto key = appKey(subKey);
    if (key->status() != QSettings::NoError) {
        value = QVariant();
        ShowMsg(kRegReadError);
        return;
    }
    if (!key->contains(name))
        return;
    const std::optional<QVariant> v = fromStored(kind, key->value(name));
    if (!v) {
        value = QVariant();
        ShowMsg(kRegReadError);
        return;
    }
    value = *v;
}

void writeValue(const QString& subKey, quint8 kind, const QString& name, const QVariant& value)
{
    // Conversion comes first, so a value of the wrong type throws before the store is opened or
    // changed.
    const QString stored = toStored(kind, name, value);
    auto key = appKey(subKey);
    key->setValue(name, stored);
    // QSettings writes lazily. Without the sync a failed write would show only after the status
    // check below, and the caller would believe the value was kept.
    key->sync();
    if (key->status() != QSettings::NoError)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name).toStdString());
}

} // namespace

void ReadAppRegValue(quint8 kind, const QString& name, QVariant& value) { readValue(QString(), kind, name, value); }

void ReadAppRegSubValue(const QString& subKey, quint8 kind, const QString& name, QVariant& value)
{
    readValue(subKey, kind, name, value);
}

void WriteAppRegValue(quint8 kind, const QString& name, const QVariant& value) { writeValue(QString(), kind, name, value); }

void WriteAppRegSubValue(const QString& subKey, quint8 kind, const QString& name, const QVariant& value)
{
    writeValue(subKey, kind, name, value);
}

bool TryRegistryWrite(const QString& who, const QString& message, const std::function<void()>& work)
{
    // Only registry errors are turned into a logged message and false; any other exception from
    // work goes on to the caller. An empty message shows the exception's own text.
    try {
        work();
        return true;
    } catch (const ERegistryException& e) {
        LogException(who, e);
        ShowMsg(message.isEmpty() ? ExceptionMessage(e) : message);
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Computer, files and folders

QString GetWinDir() { return SystemSettingsDir(); }

QString GetPcName()
{
    // The buffer is zeroed and its last byte is held back from gethostname, so the name ends in \0
    // even when it is cut.
    char buf[261] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0)
        throw EOSError(std::strerror(errno));
    return QString::fromLocal8Bit(buf);
}

bool HasFreeDiskSpace(const QString& path, qint64 bytesNeeded)
{
    // A blank path stands for the root file system.
    QString p = path.trimmed().isEmpty() ? QStringLiteral("/") : QDir::cleanPath(QDir::fromNativeSeparators(path));
    QFileInfo fi(p);
    // The nearest folder that exists (a backup folder may not be made yet).
    while (!fi.exists()) {
        const QString parent = fi.absolutePath();
        // The root is its own parent; without this test the climb would never end if even the root
        // could not be found.
        if (parent == fi.absoluteFilePath())
            return false;
        fi = QFileInfo(parent);
    }
    QStorageInfo st(fi.absoluteFilePath());
    if (!st.isValid())
        return false;
    const qint64 free = st.bytesAvailable();
    // A negative figure means the free space is unknown, and the caller is then allowed to go on.
    if (free < 0)
        return true;
    return free >= bytesNeeded;
}

bool IsFolderEmpty(const QString& folder)
{
    QDir d(folder);
    // An empty text would make QDir look at the current directory, so it is answered before the
    // contents are. A missing folder and the root also count as not empty.
    if (folder.isEmpty() || !d.exists() || d.isRoot())
        return false;
    // Hidden and system entries count, so a folder holding just a dot file is not empty.
    return d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void FindFilesInTree(QStringList& list, const QString& folder, const QString& mask)
{
    // Results are appended and the list is not cleared first. A folder's own matches, sorted by
    // name, come before those of its subfolders, which are visited depth first.
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith(u'/'))
        f += u'/';
    const QDir d(f);
    const QStringList files =
        d.entryList(QStringList{mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : files)
        list << f + name;
    const QStringList subs = d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // Folders whose names begin with a dot are not entered, though dot files in a visited folder
    // can still match the mask.
    for (const QString& sub : subs)
        if (!sub.startsWith(u'.'))
            FindFilesInTree(list, f + sub, mask);
}

void CopyFileByBlocks(const QString& source, const QString& target)
{
    // The source is opened before the target is truncated, so an unreadable source leaves an
    // existing target as it was.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(source, in.errorString()).toStdString());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(target, out.errorString()).toStdString());
    char buf[2048];
    for (;;) {
        const qint64 n = in.read(buf, sizeof buf);
        if (n < 0)
            throw EInOutError(QStringLiteral("Read error on \"%1\". %2").arg(source, in.errorString()).toStdString());
        if (n == 0)
            break;
        const qint64 w = out.write(buf, n);
        if (w < 0)
            throw EInOutError(QStringLiteral("Write error on \"%1\". %2").arg(target, out.errorString()).toStdString());
        if (w < n)
            break;
    }
    // QFile buffers what it is given, so a full disk may come to light only here.
    if (!out.flush())
        throw EInOutError(QStringLiteral("Write error on \"%1\". %2").arg(target, out.errorString()).toStdString());
}

bool ClearTmpFiles()
{
    bool ok = true;
    const QDir d(AppPaths().TmpPath.isEmpty() ? sys::TempDir() : AppPaths().TmpPath);
    const QFileInfoList files = d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : files) {
        // One file that cannot be removed does not stop the rest; the message appears once for
        // each such file. Subfolders are left alone.
        if (!QFile::remove(f.absoluteFilePath())) {
            ShowMsg(QStringLiteral("نمي توانم فايلهاي زائد را پاك كنم"));
            ok = false;
        }
    }
    return ok;
}

bool ShellOpenMaximized(const QString& fileOrAddress)
{
    // An existing path is made absolute, as a local file URL needs; anything else is read as a
    // typed address, with a scheme added where it has none.
    QUrl url = QFileInfo::exists(fileOrAddress) ? QUrl::fromLocalFile(QFileInfo(fileOrAddress).absoluteFilePath())
                                                : QUrl::fromUserInput(fileOrAddress);
    QDesktopServices::openUrl(url);
    return true;
}

// ---------------------------------------------------------------------------------------
// Internet

namespace {

std::optional<InternetProbe>& probeOverride()
{
    static std::optional<InternetProbe> p;
    return p;
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    // A host name does not parse as an address and gives a null one, so names other than localhost
    // answer false without a DNS lookup.
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

} // namespace

InternetProbe CurrentInternetProbe()
{
    // The override wins until ResetInternetProbe; without one the installation settings are read
    // again at each call, so a changed host or port takes effect at once.
    if (probeOverride())
        return *probeOverride();
    const InstallSettings install = InstallSettings::Read();
    InternetProbe p;
    p.host = install.internetTestHost;
    p.port = quint16(install.internetTestPort);
    return p;
}

void SetInternetProbe(const InternetProbe& probe) { probeOverride() = probe; }
void ResetInternetProbe() { probeOverride().reset(); }

bool IsInternetConnected()
{
    const InternetProbe p = CurrentInternetProbe();
    // QNetworkInformation has no instance until a backend is loaded, so the load must come before
    // instance().
    if (p.askDesktop && QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        if (const QNetworkInformation* ni = QNetworkInformation::instance()) {
            switch (ni->reachability()) {
            case QNetworkInformation::Reachability::Online:
                return true;
            case QNetworkInformation::Reachability::Disconnected:
                return false;
            default:
                break;  // local or site only, or unknown: try the probe
            }
        }
    }
    return TcpReachable(p.host, p.port, p.timeoutMs);
}

bool TcpReachable(const QString& host, quint16 port, int timeoutMs)
{
    QTcpSocket s;
    // Blocks the calling thread for up to timeoutMs, name lookup included. abort then drops the
    // connection at once instead of waiting for an orderly close.
    s.connectToHost(host, port);
    const bool ok = s.waitForConnected(timeoutMs);
    s.abort();
    return ok;
}

bool IsUrlAvailable(const QString& address, int timeoutMs)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    QNetworkAccessManager nam;
    // A loopback address sent through a proxy would mean the proxy's own machine, so it is reached
    // directly.
    if (isLoopbackHost(url.host())) {
        nam.setProxy(QNetworkProxy::NoProxy);
    } else {
        const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
        if (!proxies.isEmpty())
            nam.setProxy(proxies.first());
    }
    QNetworkRequest req(url);
    const QString agent = Installation().ApplicationTitle.isEmpty() ? QCoreApplication::applicationName() : Installation().ApplicationTitle;
    req.setHeader(QNetworkRequest::UserAgentHeader, agent);
    // The timeout also ends in finished, which lets the loop below return; zero would set no
    // limit.
    req.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished would not signal again, and the loop would never quit. User
    // input is held back while waiting, so no click can start other work inside this call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Without an HTTP answer the attribute is missing and reads as 0, hence false. 401 counts as
    // available because the server did respond and only wants a login.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status == 200 || status == 401;
}

// ---------------------------------------------------------------------------------------
// Release date

namespace {

// The Solar date of a compiler date text ("Mar 20 2024").
constexpr std::array<char, 10> solarDayOf(const char* cdate)
{
    const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    int m = 1;
    for (int i = 0; i < 12; ++i)
        if (cdate[0] == months[3 * i] && cdate[1] == months[3 * i + 1] && cdate[2] == months[3 * i + 2])
            m = i + 1;
    // __DATE__ pads a one-digit day with a space, as in "Mar  5 2024", so a blank tens place
    // counts as 0. "Mar 20 2024" gives day 20, month 3 and year 2024, and the result is
    // "1403/01/01".
    const int d = (cdate[4] == ' ' ? 0 : cdate[4] - '0') * 10 + (cdate[5] - '0');
    const int y = (cdate[7] - '0') * 1000 + (cdate[8] - '0') * 100 + (cdate[9] - '0') * 10 + (cdate[10] - '0');
    const solarcal::Ymd s = solarcal::JdnToSolar(solarcal::GregorianToJdn(y, m, d));
    std::array<char, 10> r{};
    const int sy = int(s.year);
    r[0] = char('0' + sy / 1000 % 10);
    r[1] = char('0' + sy / 100 % 10);
    r[2] = char('0' + sy / 10 % 10);
    r[3] = char('0' + sy % 10);
    r[4] = '/';
    r[5] = char('0' + s.month / 10);
    r[6] = char('0' + s.month % 10);
    r[7] = '/';
    r[8] = char('0' + s.day / 10);
    r[9] = char('0' + s.day % 10);
    return r;
}

// With a ten-character date the record takes 32 bytes: 15 for the marker, 6 for "rDate=", 10 for
// the date and 1 for the closing \x01. The other 32 stay zero.
constexpr std::size_t kRecordSize = 64;

// The record: \x01 "QXVERSIONDATA" \x01, then name=value pairs each ended by \x01, then \0.
constexpr std::array<char, kRecordSize> versionRecord()
{
    std::array<char, kRecordSize> r{};
    std::size_t n = 0;
    auto put = [&](const char* s) {
        // Stops one byte short of the end, so the last byte stays \0 even with a long release
        // date; ReadFileRDate ends the record at that zero.
        while (*s && n + 1 < kRecordSize)
            r[n++] = *s++;
    };
    put("\x01QXVERSION");  // in pieces, so that no other text holds the marker whole
    put("DATA\x01");
    put("rDate=");
#ifdef QX_RELEASE_DATE
    put(QX_RELEASE_DATE);
#else
    const std::array<char, 10> day = solarDayOf(__DATE__);
    for (char c : day)
        r[n++] = c;
#endif
    put("\x01");
    return r;
}

// Nothing refers to this array by name, so without the attribute the compiler could drop it and
// the program file would carry no release date.
[[gnu::used]] constexpr std::array<char, kRecordSize> kVersionRecord = versionRecord();

} // namespace

void ReadFileRDate(const QString& fileName, TEXEVersionData& data)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EOSError(f.errorString().toStdString());
    // The marker is put together here so that only the record itself holds it whole.
    const QByteArray marker = QByteArray("\x01QXVERSION") + QByteArray("DATA\x01");
    const QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf(marker);
    if (at < 0)
        throw EOSError("The specified resource type cannot be found in the image file.");
    // The record runs to the first \0 after the marker, or to the end of the file when there is
    // none.
    qsizetype end = bytes.indexOf('\0', at);
    if (end < 0)
        end = bytes.size();
    const QByteArray body = bytes.mid(at + marker.size(), end - at - marker.size());
    // A body of "rDate=1403/01/01" and \x01 splits into that pair and an empty piece. The text
    // after the six characters of "rDate=" is taken; if no pair has that name, data keeps its old
    // value.
    for (const QByteArray& pair : body.split('\x01')) {
        if (pair.startsWith("rDate=")) {
            data.rDate = QString::fromUtf8(pair.mid(6));
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Others

void PlayBeep(quint32 frequency, quint32 durationMs)
{
    // Two zeros mean silence. Otherwise the calling thread sleeps for durationMs after starting
    // the sound, so a long beep also holds up the caller.
    if (frequency == 0 && durationMs == 0)
        return;
    ui::MessageBeep(ui::BeepKind::Plain);
    if (durationMs > 0)
        QThread::msleep(durationMs);
}

bool EanCheckDigit(QString& code)
{
    if (code.size() < 13)
        return false;
    // Digits are weighted 1 and 3 in turn. For 123456789012 the sum is 26 + 3 × 22 = 92, and (1000
    // - 92) % 10 gives 8. The sum is at most 216, so the subtraction stays positive.
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = code.at(i);
        if (c < u'0' || c > u'9')
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(c).toStdString());
        sum += (c.unicode() - u'0') * ((i % 2 == 0) ? 1 : 3);
    }
    // Written only after all twelve characters have passed, so a throw leaves code unchanged. The
    // thirteenth character is replaced whatever it was, and any text after it is kept.
    code[12] = QChar(u'0' + (1000 - sum) % 10);
    return true;
}

std::optional<QString> WithEanCheckDigit(QString code)
{
    // Checks length and digits beforehand, so EanCheckDigit can neither throw nor return false
    // here. The caller's text is untouched, since code is a copy.
    if (code.size() < 13 || !std::all_of(code.cbegin(), code.cbegin() + 12, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    EanCheckDigit(code);
    return code;
}

namespace {

} // namespace

void SetFarsiGridTexts() { grid::SetFarsiGridTexts(); }
