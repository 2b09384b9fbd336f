/*
 * Writes goods to the company database through two declared calls, kNewKala and kEditKala, and
 * computes the codes that go into them. CreateGoods and ChangeGoods cut the declaration down to
 * the record's fields, run it with RunOperation and do their follow-up work only after a success.
 * The code helpers keep reading apart from the rule: MakeProducerBarcode and SuggestTechnicalCode
 * fetch the largest value and hand it to NextProducerBarcode and TechnicalCodeAfter, which touch
 * no database. PictureKind judges pictures by content, both when a file is read and when bytes are
 * stored.
 */
#include "goods/UGoods.h"
#include "core/URecord.h"

#include "core/ErrorLog.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USysUtils.h"
#include "core/UTextUtils.h"
#include "core/UVisibilityGrant.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {


// Turns a violated key into a sentence about the field at fault, by the constraint's name. The
// names must match those in the database; an unmatched error shows the general text with the SQL
// state and the server's message.
QString newKalaError(const db::Error& e)
{
    if (e.IsKeyViolation(QStringLiteral("PK_KalaId")))
        return QStringLiteral("کد کالا نمي توان تکراري باشد");
    if (e.IsKeyViolation(QStringLiteral("IX_KalaId")))
        return QStringLiteral("نام کالا نمي توان تکراري باشد");
    if (e.IsKeyViolation(QStringLiteral("IX_KalaId_1")))
        return QStringLiteral("کد و بارکد کالا نمي توان تکراري باشد");
    return kMsgInsertFailed + u'\r' + e.SqlState() + u'\r' + e.Message();
}

// The same idea for changes, with two more keys. The SQL state is added to the matched texts too,
// and the server's own message is not shown.
QString editKalaError(const db::Error& e)
{
    const std::pair<const char*, QString> keys[] = {
        {"IX_KalaId", QStringLiteral("نام کالا نمي توان تکراري باشد.لطفا\" بار ديگر با نام جديد اعمال خود را تکرار کنيد\n")},
        {"IX_KalaId_1", QStringLiteral("يک بارکد را نمي توان براي دو کالا بکار برد\n")},
        {"PK_KalaId", QStringLiteral("کد کالا تکراري است\n")},
        {"IX_KalaId_CodeFani", QStringLiteral("کد فني کالا تکراري است\n")},
        {"IX_KalaId_CodeUser", QStringLiteral("کد کاربري کالا تکراري است\n")}};
    for (const auto& [key, text] : keys)
        if (e.IsKeyViolation(QString::fromLatin1(key)))
            return text + e.SqlState();
    return kMsgChangeFailed + u'\n' + e.SqlState();
}

// The operation with only the arguments the record has, so that the procedure's defaults
// stand for the others.
TOperation withRecordArgs(const TOperation& op, const TRecord& r)
{
    // Works on a copy, so the shared kNewKala and kEditKala keep their full argument lists for the
    // next call.
    TOperation o = op;
    o.args.clear();
    for (const TArg& a : op.args)
        if (r.Has(a.field))
            o.args.append(a);
    return o;
}

// Tells CreateGoods whether a return code has a text of its own in the declaration.
bool isListed(const TOperation& op, int code)
{
    for (const TOutcome& o : op.outcomes)
        if (o.code == code)
            return true;
    return false;
}

} // namespace

TOperation GoodsCall(const TOperation& op, const TRecord& r) { return withRecordArgs(op, r); }

// Argument names are also the record's field names, and a field missing from the record is left
// out without notice. Creation and change name some values differently (K_PriceFo here, K_PrFo in
// kEditKala; K_Active here, Active there), so a record built for one does not fully serve the
// other. CreateGoods takes the activity's kind and text from here but writes the entry itself.
const TOperation kNewKala{
    .procedure = QStringLiteral("New_Kala;1"),
    .args = {"AnbarList", "K_Code", OrNull("Barcode"), "K_Name1", OrNull("K_Name2"), OrNull("M_Code"), "U_Code1", "K_GI",
             OrNull("K_Desc"), "U_Code2", "K_NuInBox", "R_Unit1_2", "Point_Flag", "CtrMojodi", "K_Active",
             "VisibilityOnFactorSearch", "Exp_Flag", "Model_Flag", "Serial_flag", "K_Pic", OrNull("K_CodeFani"),
             OrNull("K_CodeUser"), "Karmozd_Per", "K_PriceKh", "K_PriceFo", "K_PriceOmdeh", "HasTax", "TaxRate", "DutyRate",
             "K_Type", "K_ProviderKind", "K_ProviderCode", "P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5", "K_PropID1", "K_PropID2",
             "K_PropID3", "K_PropID4", "K_PropID5", "K_Thickness", "K_HasDimension", "K_SalePeriod", "K_WebView",
             OrNull("K_Note"), "K_Weight", "K_Class", "K_TaxCode", "K_TaxName", OrNull("ImgType"), "Price2Percent",
             "K_WebRate"},
    .readBack = db::SqlText("SELECT 1 AS return_value FROM dbo.KalaId WHERE K_Code = btrim(:K_Code)"),
    .outcomes = {{1, kMsgKalaCreated},
                 {-1, kMsgKalaCreateFailed},
                 {-1525, kMsgKalaCreateFailed},
                 {-2, "نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد"},
                 {-3, "کد کالاي وارد شده تکراري است. کد کالا نمي توان تکراري باشد"},
                 {-4, "بارکد کالاي وارد شده تکراري است. بارکد کالا نمي توان تکراري باشد"},
                 {-5, "کد کاربر وارد شده تکراري است. کد کاربر براي کالا نمي توان تکراري باشد"},
                 {-6, "کد فني کالاي وارد شده تکراري است. کد فني کالا نمي توان تکراري باشد"},
                 {-7, "در جدول کدهای فرعی ، کالایی با کد وارد شده وجود دارد. کد کالا نمی تواند تکراری باشد."},
                 {-8, "با کد والدي که براي ايجاد کالا استفاده مي شود کارشده است"}},
    .errorMessage = newKalaError,
    .activity = {AcKindCreate, QStringLiteral("ایجاد کالا"), QStringLiteral("K_Code")},
    .locate = QStringLiteral("K_Code"),
};

// Zero or any positive return value counts as success, unlike creation, where CreateGoods goes on
// only after 1. No activity is declared because ChangeGoods writes an entry that includes the
// prices.
const TOperation kEditKala{
    .procedure = QStringLiteral("Edit_Kala;1"),
    .args = {"K_Code", "K_Name1", "U_Code1", OrNull("M_Code"), OrNull("K_Name2"), OrNull("Barcode"), OrNull("K_Desc"),
             OrNull("K_Note"), "K_NuInBox", "R_Unit1_2", "U_Code2", "Point_Flag", "CtrMojodi", "Exp_Flag", "Serial_flag",
             "Model_Flag", "Active", OrNull("K_CodeFani"), OrNull("K_CodeUser"), "Karmozd_Per", "K_PrKH", "K_PrFo", "K_PrRe",
             "Price2Percent", "HasTax", "TaxRate", "DutyRate", "K_Class", "K_TaxCode", "K_TaxName", "K_ProviderKind",
             "K_Type", "K_ProviderCode", "P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5", "K_PropId1", "K_PropId2", "K_PropId3",
             "K_PropId4", "K_PropId5", "K_Thickness", "K_HasDimension", "K_SalePeriod", "K_WebView", "K_Weight",
             "UserCode"},
    .success = TSuccess::NonNegative,
    .outcomes = {{-1, "کد کالای انتخاب شده، وجود ندارد"},
                 {-2, "نام کالا نمی توان تکراری باشد."},
                 {-3, "بارکد کالا نمی تواند تکراری باشد"},
                 {-4, "کد کاربر کالا نمی تواند تکراری باشد"},
                 {-5, "کد فنی کالا نمی تواند تکراری باشد"},
                 {-13, "بارکد وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"},
                 {-14, "کد کاربر وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"},
                 {-15, "کد فنی وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"},
                 {-123, "در ثبت کالا خطایی رخ داده است"}},
    .failure = QStringLiteral("وقوع خطای مدیریت نشده در انجام عملیات Return_value : "),
    .failureCode = true,
    .errorMessage = editKalaError,
    .locate = QStringLiteral("K_Code"),
};

QString NextGoodsCode(const QString& sectionCode, const QString& who)
{
    QString serial;
    if (!TryDatabase(who, QString(), [&] {
            db::StoredProc sp(&company());
            sp.SetStoredProcName(QStringLiteral("Last_Kala_Code;1"));
            BindParams(sp, {{"GI_Code", sectionCode.trimmed()}});
            sp.ExecProc();
            serial = sp.ReturnValue().toString().trimmed();
        }))
        return {};
    // A usable serial has exactly eight characters and is not all zeros; anything else is reported
    // as a full section.
    if (serial == u"00000000" || serial.size() != 8) {
        ShowMsg(kMsgKalaSectionFull);
        return {};
    }
    // Expects a five-character section code: two for the group, three for the section. "12004"
    // with serial "00000017" gives "12-004-00000017", the 15 characters a goods code must have.
    const QString s = sectionCode.trimmed();
    return s.left(2) + u'-' + s.right(3) + u'-' + serial;
}

QString NextProducerBarcode(const QString& producerCode, const QString& largestBarcode)
{
    const QString p = producerCode.trimmed();
    // Only the length is tested here, not that the characters are digits.
    if (p.size() != 8)
        return {};
    QString code;
    const QString last = largestBarcode.trimmed();
    if (!last.isEmpty()) {
        bool ok = false;
        // Characters 9 to 12 of the barcode are the item number, after the eight of the producer.
        // From "1234567800125" comes 0012, so the next code is "12345678" + "0013" + "0"; the last
        // 0 only holds the place of the check digit. An unreadable number or 9999 ends with an
        // empty result.
        const int n = last.mid(8, 4).toInt(&ok);
        if (!ok || n >= 9999)
            return {};  // the producer's item numbers are used up
        code = last.left(8) + QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0')) + u'0';
    } else {
        code = p + QStringLiteral("00010");
    }
    const std::optional<QString> checked = WithEanCheckDigit(code);
    return checked ? checked->left(13) : QString();
}

// A failed read returns empty at once. Passed on as an empty largest barcode, it would look like a
// producer without goods and propose item 0001 again.
QString MakeProducerBarcode(const QString& producerCode, const QString& who)
{
    QString largest;
    if (!TryDatabase(who, QString(), [&] {
            largest = FunctionValue(company(), QStringLiteral("LargestProducerBarcode"), {{"M_Code", producerCode.trimmed()}})
                          .toString();
        }))
        return {};
    return NextProducerBarcode(producerCode, largest);
}

// "10457" gives "10458"; an empty or non-numeric text starts the series at "10001". Numeric text
// that does not parse as a whole number is raised by one as a double, written with up to 15
// significant digits.
QString TechnicalCodeAfter(const QString& largest)
{
    const QString t = largest.trimmed();
    if (t.isEmpty() || !IsNumericText(t))
        return QStringLiteral("10001");
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        return QString::number(n + 1);
    const double d = t.toDouble(&ok);
    return ok ? QString::number(d + 1, 'g', 15) : QStringLiteral("10001");
}

QString SuggestTechnicalCode(const QString& who)
{
    QString largest;
    // Keeps a failed read apart from an empty table: the first gives no suggestion, the second
    // "10001".
    bool read = TryDatabase(who, QString(), [&] {
        largest = FunctionValue(company(), QStringLiteral("LargestTechnicalCode")).toString();
    });
    return read ? TechnicalCodeAfter(largest) : QString();
}

// Handles no database error itself; callers wrap it in TryDatabase, as CheckGoodsCodes does.
QString FindGoodsByCode(const QString& text)
{
    return FunctionValue(company(), QStringLiteral("FnFindKala"), {{"Code", text.trimmed()}}).toString().trimmed();
}

int CheckGoodsCodes(const QString& barcode, const QString& userCode, const QString& technicalCode, const QString& self)
{
    const QString ending = QStringLiteral(" بعنوان بارکد یا کد فنی یا کد کاربر استفاده شده است.");
    // The order fixes the returned index and the message chosen in the switch below, so the three
    // must change together.
    const QString texts[] = {barcode.trimmed(), userCode.trimmed(), technicalCode.trimmed()};
    for (int i = 0; i < 3; ++i) {
        if (texts[i].isEmpty())
            continue;
        QString other;
        // A lookup that fails also returns its index, so a code that could not be checked is not
        // reported as free.
        if (!TryDatabase(QStringLiteral("FKala_NE"), QString(), [&] { other = FindGoodsByCode(texts[i]); }))
            return i;
        // Finding the item being edited is no conflict, since its own codes are already stored
        // under it.
        if (other.isEmpty() || other == self.trimmed())
            continue;
        const QString quoted = u'\'' + other + u'\'';
        switch (i) {
        case 0: ShowMsg(QStringLiteral("بارکد وارد شده برای کالایی با کد") + quoted + u'\r' + ending); break;
        case 1: ShowMsg(QStringLiteral("کد کاربر وارد شده برای کالایی با کد\r") + quoted + u'\r' + ending); break;
        default: ShowMsg(QStringLiteral("کد فنی وارد شده برای کالایی با کد") + quoted + u'\r' + ending); break;
        }
        return i;
    }
    return -1;
}

// The guard keeps zero and negative counts out of the division; a box of 12 gives "0.083".
QString UnitRatio(double boxCount)
{
    if (boxCount <= 0)
        return QStringLiteral("0");
    return QString::number(1.0 / boxCount, 'f', 3);
}

bool GrantGoodsVisibility(const QString& code) { return GrantNewCode(TVisList::Kala, code); }

// The result of the refresh is ignored, so a failure here does not change what CreateGoods or
// ChangeGoods returns for a write already made.
void RefreshGoodsLists()
{
    if (!FDM1 || Installation().InstallRole != TInstallRole::Standalone)
        return;
    TryDatabase(QStringLiteral("FDM1"), QString(), [] { FDM1->RefreshMsKalaInFDM1(); });
}

TOpResult CreateGoods(const TRecord& r, const QString& who, const std::function<void()>& afterGrant)
{
    TOperation op = withRecordArgs(kNewKala, r);
    // Without this, RunOperation would still hold the declared activity and the creation could be
    // recorded twice.
    op.activity = {};  // recorded below, after what the caller does once the grant is made
    const TOpResult res = RunOperation(op, r, who);
    // A negative code without a text in kNewKala gets a message with its number, so that it can be
    // looked up.
    if (res.kind == TOpResult::Refused && res.code < 0 && !isListed(op, res.code))
        ShowMsg(QStringLiteral("خطا در ساخت کالاي جديد\r\nNot Handel Exception On Create Kala Prodecure\r\nSql Error code is equal = ")
                + QString::number(res.code));
    // Only return value 1 means a new item; after anything else there is nothing to grant, record
    // or refresh.
    if (!res.Ok() || res.code != 1)
        return res;
    const QString code = r.Text(u"K_Code").trimmed();
    // The item exists by now, so a failed grant does not stop the remaining steps or alter the
    // result.
    TryDatabase(who, QString(), [&] { GrantGoodsVisibility(code); });
    if (afterGrant)
        afterGrant();
    if (!Session().UserCode.trimmed().isEmpty())
        TryDatabase(who, QString(), [&] {
            SabteUserActivity(Session().UserCode.trimmed().toInt(), kNewKala.activity.kind, kNewKala.activity.text, code);
        });
    RefreshGoodsLists();
    return res;
}

TOpResult ChangeGoods(TRecord r, const QString& who, const std::function<void()>& afterChange)
{
    // Must come before withRecordArgs, which would drop the UserCode argument if the record lacked
    // it. The record is taken by value, so the caller's copy is untouched.
    r.Set(QStringLiteral("UserCode"), Session().UserCode.trimmed());
    const TOpResult res = RunOperation(withRecordArgs(kEditKala, r), r, who);
    if (!res.Ok())
        return res;
    // Here the shared lists are refreshed before the caller's steps, so afterChange already runs
    // after the reload; CreateGoods does it the other way round.
    RefreshGoodsLists();
    if (afterChange)
        afterChange();
    if (!Session().UserCode.trimmed().isEmpty())
        SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindEdit,
                          QStringLiteral("اصلاح کالا,NewPF=") + r.Text(u"K_PrRe") + QStringLiteral(",NewPO=") + r.Text(u"K_PrFo"),
                          r.Text(u"K_Code").trimmed());
    return res;
}

// Empty bytes are a valid request: picture and kind are both sent as null. Other bytes must be of
// a known kind, tested before the database is reached, and the kind stored is the one found in
// them.
bool StoreGoodsPicture(const QString& code, const QByteArray& picture, const QString& who)
{
    if (!picture.isEmpty() && PictureKind(picture).isEmpty()) {
        ShowMsg(kMsgPictureSaveKind);
        return false;
    }
    return TryDatabase(who, kMsgChangeFailed, [&] {
        db::StoredProc sp(&company());
        sp.SetStoredProcName(QStringLiteral("Set_Kala_Pic;1"));
        BindParams(sp, {{"K_Code", code.trimmed()},
                        {"K_Pic", picture.isEmpty() ? QVariant() : QVariant(picture)},
                        {"ImgType", picture.isEmpty() ? QVariant() : QVariant(PictureKind(picture))}});
        sp.ExecProc();
    });
}

// Reads the format from the bytes through Qt, so a PNG named .jpg is still "png". Both JPEG names
// become "jpg"; formats such as WebP or SVG give an empty kind. Formats that Qt reads through
// plugins are recognised only where the plugin is installed.
QString PictureKind(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    const QByteArray f = QImageReader::imageFormat(&buf).toLower();
    if (f == "jpeg" || f == "jpg")
        return QStringLiteral("jpg");
    if (f == "png" || f == "gif" || f == "bmp")
        return QString::fromLatin1(f);
    return {};
}

bool ReadPictureFile(const QString& fileName, TPicture& out, qint64 limit)
{
    const qint64 size = TFDM2::FileSize(fileName);
    // The size is tested before reading, so an oversized file is never loaded. The limit itself is
    // allowed: with the default, 51200 bytes pass and 51201 are refused. Each refusal also empties
    // out, so an earlier picture cannot be taken for the new one.
    if (limit > 0 && size > limit) {
        ShowMsg(kMsgPictureTooLarge);
        out = {};
        return false;
    }
    QFile f(fileName);
    if (size < 0 || !f.open(QIODevice::ReadOnly)) {
        out = {};
        return false;
    }
    const QByteArray bytes = f.readAll();
    const QString kind = PictureKind(bytes);
    // A zero-byte file ends here too, as empty bytes have no kind.
    if (kind.isEmpty()) {
        ShowMsg(kMsgPictureSaveKind);
        out = {};
        return false;
    }
    out = {bytes, kind};
    return true;
}
