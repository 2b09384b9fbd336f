/*
 * Connects the goods list to weighing scales in two ways. For the first kind it reads a scale's
 * slots from the company database, builds a PLU text file and puts it into an exchange folder; it
 * can also send such a scale a message. For the Dibal kind it writes straight into the scale
 * program's own database, where withScaleDatabase wraps the work in connect, commit and
 * disconnect. Settings, login and goods are all read before that database is opened, and the bool
 * results tell callers whether to go on, the messages having been shown already.
 */
#include "ravudu/UScaleLink.h"

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USecrets.h"
#include "core/UServerIni.h"
#include "core/USysUtils.h"
#include "core/UTextUtils.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/ScaleDatabase.h"
#include "platform/devices/ScaleMessenger.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Modal.h"
#include "ravudu/URavuduDiscount.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSysInfo>

namespace {

// Code generation writes into the goods as well as the slots, so both tables are reported as
// changed.
const QString kChangedGoods = QStringLiteral("KalaId");

const TOperation kGenScaleCodes5{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Gen_ScaleCodes;1"),
    .args = {Const("Code_Len", 5)},
    .outcomes = {{1, kMsgScaleCodesDone}},
    .errorDetail = true,
    .changes = {kChangedGoods, QStringLiteral("Scale_PluList")},
};

// The same procedure as above, asked for six digits instead of five. The length matters:
// TransferDibalGoods sends a weighed good only if its code has exactly six characters.
const TOperation kGenScaleCodes6{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Gen_ScaleCodes;1"),
    .args = {Const("Code_Len", 6)},
    .outcomes = {{1, kMsgDibalCodesDone}},
    .errorDetail = true,
    .changes = {kChangedGoods, QStringLiteral("Scale_PluList")},
};

// The scale database's statements.
const QString kSelectItemCodes = QStringLiteral("SELECT Code FROM dbo.Items");
// The question marks are filled by position, so the value lists given to Execute must keep the
// order of the statement: price first, then code, in the update below.
const QString kDeleteItem = QStringLiteral("DELETE FROM dbo.Items WHERE Code = ?");
const QString kUpdateItemPrice = QStringLiteral("UPDATE dbo.Items SET Price = ? WHERE Code = ?");
// An empty table gives 1 + 1 = 2 as the first Id; a highest Id of 7 gives 8.
const QString kNextItemId = QStringLiteral("SELECT ISNULL(MAX(Id), 1) + 1 FROM dbo.Items");
const QString kInsertItem = QStringLiteral("INSERT INTO dbo.Items (Id, Code, Barcode, Name1, Price, Type) VALUES (?, ?, ?, ?, ?, ?)");
const QStringList kWipeStatements{QStringLiteral("DELETE FROM dbo.Sales"), QStringLiteral("DELETE FROM dbo.SalesCopy"),
                                  QStringLiteral("DELETE FROM dbo.SalesView"), QStringLiteral("DELETE FROM dbo.Items_Back"),
                                  QStringLiteral("DELETE FROM dbo.Items")};

// Fields in the PLU line are told apart by position, so a blank one is written as 0 rather than
// left empty.
QString or0(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed(); }

// Work on the scale database: connected with the settings' login, committed at the end;
// an error shown (the connection's failure text for the connection) and logged, and what
// was not committed rolled back.
bool withScaleDatabase(const QString& who, const std::function<void(dev::ScaleDatabase&)>& work)
{
    // DibalLogin has already told the user why there is no login, so nothing more is shown here.
    const std::optional<dev::ScaleDbLogin> login = DibalLogin(who, TDibalSettings::Read());
    if (!login)
        return false;
    std::unique_ptr<dev::ScaleDatabase> sdb = dev::CreateScaleDatabase();
    if (!sdb) {
        ShowMsg(kMsgDibalConnect);
        return false;
    }
    // Connecting has its own try block: its failures show one fixed text, with the details only in
    // the log, whereas errors of the work below show their own message.
    try {
        sdb->Connect(*login);
    } catch (const std::exception& e) {
        LogException(who, e);
        sdb->Disconnect();
        ShowMsg(kMsgDibalConnect);
        return false;
    }
    try {
        // The commit comes only after the whole work has returned. An exception anywhere in it
        // skips the commit, so callers may delete and insert in several steps without leaving half
        // of them behind.
        work(*sdb);
        sdb->Commit();
    } catch (const std::exception& e) {
        LogException(who, e);
        sdb->Disconnect();
        ShowMsg(ExceptionMessage(e));
        return false;
    }
    sdb->Disconnect();
    return true;
}

qint64 itemCode(const QVariant& v)
{
    return dev::ParseDecimal(v.toString().trimmed());
}

} // namespace

// Drops padding zeros and blanks from each dotted group, so a group stored as "010" is written as
// "10". A group that is not a number is kept, only trimmed.
QString ScaleFileAddress(const QString& stored)
{
    QStringList parts;
    for (const QString& g : stored.split(u'.')) {
        bool ok = false;
        const int n = g.trimmed().toInt(&ok);
        parts << (ok ? QString::number(n) : g.trimmed());
    }
    return parts.join(u'.');
}

QString ScaleSlotLine(const TScaleSlot& s)
{
    QString name = s.name;
    // The line is separated by commas, so a comma inside a name would shift all later fields; it
    // is replaced by the Arabic comma, which reads the same to the user.
    name.replace(u',', QChar(0x060C));
    // Eleven fields in fixed order. Slot 3 with a blank product id, name Rice, barcode 12345,
    // price 5000, taxed and weighed gives 3,0,Rice,12345,5000,0,1,0,0,TRUE,W. An untaxed good sold
    // by piece has 0 in the seventh field and Q at the end.
    return QStringList{QString::number(s.plu), or0(s.prodId), name, or0(s.barcode), s.price.ToPlainString(),
                       QStringLiteral("0"), s.hasTax ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("TRUE"), s.weighed ? QStringLiteral("W") : QStringLiteral("Q")}
        .join(u',');
}

QByteArray BuildPluFile(const QString& storedAddress, const QList<TScaleSlot>& rows)
{
    QStringList lines{QStringLiteral("[IP]"), ScaleFileAddress(storedAddress), QStringLiteral("[DATA]")};
    // Slots without goods get no line. The others keep their own number, so with slots 1 and 3
    // filled the file has lines for 1 and 3, not 1 and 2. When no slot is filled, [DATA] is
    // followed directly by [END].
    for (const TScaleSlot& s : rows)
        if (!s.itemCode.trimmed().isEmpty())
            lines << ScaleSlotLine(s);
    lines << QStringLiteral("[END]");
    // Each line, the last included, ends in CR LF, and the text is converted to ANSI bytes only
    // once it is complete.
    return UnicodeToAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QList<TScaleSlot> ReadScaleSlots(int scaleId, std::optional<int> plu, db::Connection* c)
{
    // A caller may pass its own connection; without one the company database is used. Errors are
    // not caught here and reach the caller, which is why WriteScalePluFile calls this inside
    // TryDatabase.
    db::Query q(c ? c : &company());
    q.SetSQL(QStringLiteral("SELECT Plu_Num, ItemCode, Prod_id, K_Name1, HasTax, Barcode, KPrice, Point_Flag "
                            "FROM dbo.ScaleSlots(:S_ID::integer, :Kind::text, :Plu::integer)"));
    q.ParamByName(u"S_ID").SetAsInteger(scaleId);
    q.ParamByName(u"Kind").SetAsString(RavuduKindCode());
    // No slot number is sent as a null parameter rather than as 0, which would be a number like
    // any other.
    if (plu)
        q.ParamByName(u"Plu").SetAsInteger(*plu);
    else
        q.ParamByName(u"Plu").Clear();
    q.Open();
    QList<TScaleSlot> out;
    for (q.First(); !q.Eof(); q.Next()) {
        TScaleSlot s;
        s.plu = q.FieldByName(u"Plu_Num").AsInteger();
        s.itemCode = q.FieldByName(u"ItemCode").AsString();
        s.prodId = q.FieldByName(u"Prod_id").AsString();
        s.name = q.FieldByName(u"K_Name1").AsString();
        s.barcode = q.FieldByName(u"Barcode").AsString();
        s.price = q.FieldByName(u"KPrice").AsCurrency();
        s.hasTax = q.FieldByName(u"HasTax").AsBoolean();
        s.weighed = q.FieldByName(u"Point_Flag").AsBoolean();
        out << s;
    }
    return out;
}

QString ScalePluFolder()
{
    // A blank setting counts as none, and the folder then falls back to RezodData under the data
    // directory.
    const QString set = OpenServerIni()->value(QStringLiteral("Scale/PluFolder")).toString().trimmed();
    return set.isEmpty() ? sys::JoinPath(sys::DataDir(), QStringLiteral("RezodData")) : set;
}

bool WriteScalePluFile(const QString& who, int scaleId, std::optional<int> plu)
{
    if (scaleId <= 0) {
        ShowMsg(kMsgChooseScale);
        return false;
    }
    QString address;
    QList<TScaleSlot> rows;
    // Address and slots are both read before any file is touched, so a database error leaves the
    // previous plu.txt as it was.
    if (!TryDatabase(who, {}, [&] {
            db::Query q(&company());
            q.SetSQL(QStringLiteral("SELECT Scale_IP FROM dbo.Scale WHERE Scale_ID = :S_ID::integer"));
            q.ParamByName(u"S_ID").SetAsInteger(scaleId);
            q.Open();
            address = q.FieldByName(u"Scale_IP").AsString();
            rows = ReadScaleSlots(scaleId, plu);
        }))
        return false;
    const QString folder = ScalePluFolder();
    // The file is first written in the temp folder and copied over when complete, so a failed
    // write never reaches the exchange folder. A whole scale and a single slot use the same file
    // name there, so one export takes the place of the other.
    const QString temp = sys::JoinPath(sys::TempDir(), QStringLiteral("plu.txt"));
    try {
        if (!sys::ForceDirectories(folder) || !sys::ForceDirectories(sys::TempDir()))
            throw EInOutError("the scale's folder cannot be made");
        QFile f(temp);
        const QByteArray bytes = BuildPluFile(address, rows);
        // A short write counts as a failure too, and the flush brings out errors that buffering
        // would otherwise hide until the file is closed.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
            throw EInOutError(f.errorString().toStdString());
        // Closed before the copy, which opens the file again by its name.
        f.close();
        CopyFileByBlocks(temp, sys::JoinPath(folder, QStringLiteral("plu.txt")));
    } catch (const std::exception& e) {
        LogException(who, e);
        ShowMsg(kMsgPluFileFailed);
        return false;
    }
    ShowMsg(kMsgPluFileDone);
    return true;
}

void SendMessageToScale(const QString& address, int port)
{
    // Checked before the question, so that the user does not type a message that cannot be sent.
    if (!dev::ScaleMessengerRegistered()) {
        ShowMsg(dev::kMsgScaleLibrariesMissing);
        return;
    }
    QString text;
    // There may be no window to own the dialog; the application's font is used then.
    QWidget* owner = ui::DialogParent();
    if (!InputQueryText(owner ? owner->font() : QApplication::font(), QStringLiteral("ارسال پيام براي ترازو"),
                        QStringLiteral("لطفاً پيام خود را وارد نماييد"), QStringLiteral("نمونه پيام"), text))
        return;
    // An empty string means success; anything else is the text to show.
    const QString failure = dev::SendScaleMessage(address, port, text);
    ShowMsg(failure.isEmpty() ? kMsgScaleMessageSent : failure);
}

TDibalSettings TDibalSettings::Read()
{
    auto ini = OpenServerIni();
    ini->beginGroup(QStringLiteral("Dibal"));
    TDibalSettings s;
    s.serverName = ini->value(QStringLiteral("ServerName")).toString().trimmed();
    // Server and database fall back to this machine and OnlineSales when the value is missing or
    // blank.
    if (s.serverName.isEmpty())
        s.serverName = QSysInfo::machineHostName();
    s.dataBase = ini->value(QStringLiteral("DataBase")).toString().trimmed();
    if (s.dataBase.isEmpty())
        s.dataBase = QStringLiteral("OnlineSales");
    s.user = ini->value(QStringLiteral("User")).toString().trimmed();
    // The password is kept in its stored form and not trimmed; DibalLogin opens it only when a
    // login needs it.
    s.pass = ini->value(QStringLiteral("Pass")).toString();
    // The default applies only when the key is missing. A key that is present but blank stays
    // blank, and DibalLogin then refuses it.
    s.dbKind = ini->value(QStringLiteral("DBKind"), QStringLiteral("2000")).toString().trimmed();
    return s;
}

std::optional<dev::ScaleDbLogin> DibalLogin(const QString& who, const TDibalSettings& s)
{
    dev::ScaleDbLogin login{.server = s.serverName, .database = s.dataBase, .integrated = true, .user = {}, .password = {}};
    // This kind signs in with the Windows account, so a user and password in the settings are
    // ignored.
    if (s.dbKind == u"2000")
        return login;
    // Any kind other than the two known ones ends here, as does 2008 without a user name.
    if (s.dbKind != u"2008" || s.user.isEmpty()) {
        ShowMsg(kMsgDibalConnect);
        return std::nullopt;
    }
    // The workstation's own setting: the scale database is no peer the server keeps a
    // password for.
    std::optional<QString> pass;
    try {
        pass = OpenWorkstationSecret(s.pass);
    } catch (const ESecretUnavailable& x) {
        ShowMsg(x.Text());
        return std::nullopt;
    }
    // Reached only once the password has been opened, so pass holds a value.
    login.integrated = false;
    login.user = s.user;
    login.password = *pass;
    return login;
}

bool GenerateScaleCodes(const QString& who) { return RunOperation(kGenScaleCodes5, {}, who).Ok(); }

bool GenerateDibalCodes(const QString& who) { return RunOperation(kGenScaleCodes6, {}, who).Ok(); }

bool TransferDibalGoods(const QString& who, bool weighed)
{
    // Our goods: every numeric technical code (the clean-up's), and the goods to send.
    QSet<qint64> ours;
    struct Item {
        QString code, barcode, name;
        qint64 price = 0;
    };
    QList<Item> items;
    const bool read = TryDatabase(who, {}, [&] {
        db::Query q(&company());
        // At most 18 digits are accepted, so each code fits a qint64. The comparison is by number,
        // not by text: "000123" and "123" are the same code. Inactive goods are included, unlike
        // in the query for the goods to send.
        q.SetSQL(QStringLiteral("SELECT btrim(K_CodeFani) AS Code FROM dbo.KalaId WHERE btrim(K_CodeFani) ~ '^[0-9]{1,18}$'"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            ours.insert(q.FieldByName(u"Code").AsString().toLongLong());
        q.Close();
        // Weighed goods need a six-character code, the others the type PR and a barcode. The price
        // is computed in the inner query so that the outer one can drop goods priced at 0 or
        // below; a missing price fails that test too.
        q.SetSQL(QStringLiteral(
            "SELECT * FROM (SELECT k.K_Code, coalesce(btrim(k.K_CodeFani), '') AS Code, coalesce(btrim(k.Barcode), '') AS Barcode, "
            "k.K_Name1, dbo._ScalePriceOf(pc.c, k.K_PrRe, k.K_PrFo, k.P_Fo2, k.P_Fo3, k.P_Fo4, k.P_Fo5) AS Price "
            "FROM dbo.KalaId k CROSS JOIN (SELECT dbo.ScalePriceColumn(:Kind::text) AS c) pc "
            "WHERE k.Active AND CASE WHEN :Weighed::boolean THEN k.Point_Flag AND char_length(btrim(k.K_CodeFani)) = 6 "
            "ELSE NOT k.Point_Flag AND k.K_Type = 'PR' AND coalesce(btrim(k.Barcode), '') <> '' END) g "
            "WHERE g.Price > 0 ORDER BY g.K_Code"));
        q.ParamByName(u"Kind").SetAsString(RavuduKindCode());
        q.ParamByName(u"Weighed").SetValue(weighed);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            items << Item{q.FieldByName(u"Code").AsString(), q.FieldByName(u"Barcode").AsString(),
                          q.FieldByName(u"K_Name1").AsString(), q.FieldByName(u"Price").AsCurrency().RoundHalfEven()};
    });
    if (!read)
        return false;
    bool nothing = false;
    const bool done = withScaleDatabase(who, [&](dev::ScaleDatabase& sdb) {
        // The clean-up: rows of codes that are no goods' technical code.
        QSet<qint64> there;
        // Rows are judged against all goods' codes, not just the ones sent now, so a transfer of
        // weighed goods leaves the rows of the other goods in place. The codes that remain are
        // collected to choose between update and insert below.
        for (const QVariantList& row : sdb.Select(kSelectItemCodes, {})) {
            if (row.isEmpty() || row.first().isNull())
                continue;
            const qint64 code = itemCode(row.first());
            if (ours.contains(code))
                there.insert(code);
            else
                sdb.Execute(kDeleteItem, {code});
        }
        // With nothing to send this is still a normal return, so the deletions above are
        // committed.
        if (items.isEmpty()) {
            nothing = true;
            return;
        }
        for (const Item& it : items) {
            if (it.code.isEmpty())
                continue;
            const qint64 code = itemCode(it.code);
            // For a code already there only the price is written; its name and barcode in the
            // scale database stay as they are.
            if (there.contains(code)) {
                sdb.Execute(kUpdateItemPrice, {it.price, code});
                continue;
            }
            // The next Id is asked for before each insert, because the previous insert has raised
            // the maximum.
            const QList<QVariantList> next = sdb.Select(kNextItemId, {});
            const qint64 id = next.isEmpty() || next.first().isEmpty() || next.first().first().isNull()
                                  ? 2
                                  : next.first().first().toLongLong();
            // The last value is the Type column: 1 for weighed goods, 2 for the others.
            sdb.Execute(kInsertItem, {id, code, it.barcode, it.name, it.price, weighed ? 1 : 2});
            // A second good with the same code now updates this row instead of adding another, so
            // the price of the later K_Code wins.
            there.insert(code);
        }
    });
    if (!done)
        return false;
    ShowMsg(nothing ? kMsgDibalNothing : kMsgDibalTransferred);
    // False also covers the case of no goods to send, although rows may have been removed from the
    // scale database by then.
    return !nothing;
}

// Empties the sales tables along with the items. The statements share one commit, so an error in
// any of them leaves all the tables as they were.
bool WipeDibalDatabase(const QString& who)
{
    return withScaleDatabase(who, [](dev::ScaleDatabase& sdb) {
        for (const QString& sql : kWipeStatements)
            sdb.Execute(sql, {});
    });
}
