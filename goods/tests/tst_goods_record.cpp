// The goods record: creation and change with every status, message and key name of
// New_Kala and Edit_Kala, the goods code of a section and of a full one, the barcode made
// from the producer's code, the technical-code suggestion, the units' ratio, the four codes
// unique against each other and against secondary codes, the stock rows, the picture and
// its kind, the activity entries and the visibility grant of a new goods item.

#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USysUtils.h"
#include "goods/UGoods.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <memory>

namespace {

// A goods item of section 12004 with the first unit 1, as the editor fills the record.
TRecord goods(const QString& serial, const QString& name)
{
    // The serial is put after "12-004-", so K_Code agrees with K_GI 12004; the creation cases show
    // that a record where the two disagree is refused. AnbarList names two of the three warehouses
    // that init() adds, so a stock row for 103 would show up as an error.
    return {{QStringLiteral("AnbarList"), QStringLiteral("101,102")},
            {QStringLiteral("K_Code"), QStringLiteral("12-004-") + serial},
            {QStringLiteral("K_Name1"), name},
            {QStringLiteral("U_Code1"), 1},
            {QStringLiteral("K_GI"), QStringLiteral("12004")}};
}

// The record is taken by value, so the caller's own record stays as it was and one base can serve
// a whole table of cases. A key that is already there gets the new value, which lets a case spoil
// exactly one field.
TRecord with(TRecord r, std::initializer_list<std::pair<QString, QVariant>> more)
{
    for (const auto& [k, v] : more)
        r.Set(k, v);
    return r;
}

// Gives really encoded bytes, since the picture tests depend on the kind being read from the
// content and not from a name passed along.
QByteArray picture(const char* format)
{
    QImage img(4, 4, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before it is saved.
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

} // namespace

// The company world is built once and shared by the test functions, while init() puts the goods
// tables back to the same few sections, units and warehouses before each of them. A test therefore
// adds its own goods rows and must not count on those of an earlier one. What init() does not
// touch, such as dbo.Users, a test has to set up itself.
class TstGoodsRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // A null value becomes an empty string here and 0 in count(). Queries that must tell NULL from
    // empty text therefore use coalesce with '-'.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("goods"));
        w->LoggedIn(QStringLiteral("5000"));
    }
    // The world is released in the cleanup slot, before the test object itself is destroyed.
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Rows that refer to goods are deleted before the goods, and the goods before their
        // sections and units, an order that also holds under foreign keys. The trigger goes before
        // its function because PostgreSQL does not drop a function a trigger still uses. Both
        // drops matter when keyViolationsByName stops at a failed check: its trigger would
        // otherwise refuse the goods rows of the tests that follow.
        w->year(QStringLiteral(
            "DELETE FROM dbo.Kala_WebProp; DELETE FROM dbo.KalaOCode; DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId;"
            "DELETE FROM dbo.GI_Kala; DELETE FROM dbo.Unit1; DELETE FROM dbo.AnbarID; DELETE FROM dbo.UsersActivity;"
            "DROP TRIGGER IF EXISTS tst_key ON dbo.KalaId; DROP FUNCTION IF EXISTS dbo.tst_key();"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'گروه', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12004', 'بخش', '12', 2), ('12005', 'بخش دو', '12', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد'), (2, 'کارتن');"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار یک'), ('102', 'انبار دو'), ('103', 'انبار سه');"));
    }

    // A new section starts at serial 1 and counts on after the largest; a full section
    // gives no code.
    void theGoodsCodeOfASection()
    {
        qxtest::DialogScript script;
        // No answer is queued yet, so this call and the next one have to give their code without
        // opening a dialog.
        QCOMPARE(NextGoodsCode(QStringLiteral("12004")), QStringLiteral("12-004-00000001"));
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES "
                               "('12-004-00000007', 'الف', '12004', 1), ('12-005-99999999', 'ب', '12005', 1)"));
        // Serials 1 to 6 are free, yet the result is 8: gaps below the largest serial are not
        // filled. The row of section 12005 has no influence on this one.
        QCOMPARE(NextGoodsCode(QStringLiteral("12004")), QStringLiteral("12-004-00000008"));
        // 99999999 is the largest serial of eight digits. The SQL function reports the full
        // section as eight zeros, and NextGoodsCode turns that into a message and an empty string,
        // so a caller has to test for the empty result.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Last_Kala_Code('12005')")), QStringLiteral("00000000"));
        // The answer has to be queued before the call, because the message opens inside it.
        script.Answer(mrClose);
        QCOMPARE(NextGoodsCode(QStringLiteral("12005")), QString());
        QCOMPARE(script.LastText(), kMsgKalaSectionFull);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Every status of New_Kala with its message, and what a creation writes.
    void creationStatusesAndWhatIsWritten()
    {
        qxtest::DialogScript script;
        // The existing goods item sits in section 12005 while the cases create in 12004, so a
        // clash is found across sections. Its second secondary code looks like a goods code of
        // section 12004, which is what the -7 case runs into.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, Barcode, K_CodeUser, K_CodeFani) "
                               "VALUES ('12-005-00000001', 'موجود', '12005', 1, 'B1', 'U1', 'F1');"
                               "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('O1', '12-005-00000001'), "
                               "('12-004-00000009', '12-005-00000001')"));
        // The cases run in this order on one database. The refused ones at the top can share
        // serial 00000002 because they store nothing; the first case with code 1 then takes it,
        // and later cases move on to 00000003. The codes are compared crosswise: K_Code "U1" meets
        // a user code, Barcode "F1" a technical code. A barcode found among the secondary codes
        // gives the ordinary -4, while a goods code found there has its own status, -7.
        const struct {
            TRecord rec;
            int code;
            const char* message;
        } cases[] = {
            {with(goods("00000002", "تازه"), {{"K_GI", "99999"}}), -1, "خطا در ساخت کالاي جديد"},
            // A free code of another section: never stored under this one.
            {with(goods("00000002", "تازه"), {{"K_Code", "12-005-00000077"}}), -1, "خطا در ساخت کالاي جديد"},
            {with(goods("00000002", "تازه"), {{"K_Code", "13-004-00000002"}}), -1, "خطا در ساخت کالاي جديد"},
            {goods("00000002", "موجود"), -2, "نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد"},
            // The name is compared in its comparison form (the tatweel left out, ي as ی).
            {goods("00000002", "مـوجود"), -2, "نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد"},
            {goods("00000002", "موجودي تازه"), 1, "کالاي جديد به درستي ايجاد شد."},
            {with(goods("00000003", "سه"), {{"K_Code", "12-005-00000001"}}), -3,
             "کد کالاي وارد شده تکراري است. کد کالا نمي توان تکراري باشد"},
            {with(goods("00000003", "سه"), {{"K_Code", "U1"}}), -3, "کد کالاي وارد شده تکراري است. کد کالا نمي توان تکراري باشد"},
            {with(goods("00000003", "سه"), {{"Barcode", "F1"}}), -4,
             "بارکد کالاي وارد شده تکراري است. بارکد کالا نمي توان تکراري باشد"},
            {with(goods("00000003", "سه"), {{"Barcode", "O1"}}), -4,
             "بارکد کالاي وارد شده تکراري است. بارکد کالا نمي توان تکراري باشد"},
            {with(goods("00000003", "سه"), {{"K_CodeUser", "B1"}}), -5,
             "کد کاربر وارد شده تکراري است. کد کاربر براي کالا نمي توان تکراري باشد"},
            {with(goods("00000003", "سه"), {{"K_CodeFani", "12-005-00000001"}}), -6,
             "کد فني کالاي وارد شده تکراري است. کد فني کالا نمي توان تکراري باشد"},
            {goods("00000009", "سه"), -7,
             "در جدول کدهای فرعی ، کالایی با کد وارد شده وجود دارد. کد کالا نمی تواند تکراری باشد."},
            // One goods item's own codes may equal each other (the barcode maker fills two).
            {with(goods("00000003", "سه"), {{"Barcode", "626"}, {"K_CodeUser", "626"}, {"K_CodeFani", "626"}}), 1,
             "کالاي جديد به درستي ايجاد شد."},
        };
        for (const auto& c : cases) {
            // One answer for each case, because a successful creation shows a message just as a
            // refused one does.
            script.Answer(mrClose);
            const TOpResult r = CreateGoods(c.rec, QStringLiteral("FKala"));
            QCOMPARE(r.code, c.code);
            QCOMPARE(script.LastText(), QString::fromUtf8(c.message));
        }
        // The row inserted by SQL plus the two cases with code 1; the refused ones left no row
        // behind.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId")), 3);
        // Stock rows in the warehouses passed, an activity entry per creation.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Code, ',' ORDER BY A_Code) FROM dbo.Inventory WHERE K_Code = '12-004-00000002'")),
                 QStringLiteral("101,102"));
        // Only the two successful creations have an entry of kind 1. The refused cases left none,
        // and neither did the row inserted directly by SQL.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ac_Desc || ':' || Ref_Nu, ' ' ORDER BY Ref_Nu) FROM dbo.UsersActivity "
                                     "WHERE Ac_Kind = 1")),
                 QStringLiteral("ایجاد کالا:12-004-00000002 ایجاد کالا:12-004-00000003"));
        // The defaults of what the caller left out.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', K_Type, K_ProviderKind, K_Class, Active, VisibilityOnFactorSearch, "
                                     "R_Unit1_2, K_TaxCode, coalesce(U_Code2::text, '-')) FROM dbo.KalaId WHERE K_Code = '12-004-00000002'")),
                 QStringLiteral("GO/I/P/t/t/0.0000//-"));
        // Checked last, so that it covers the dialogs of all the calls above.
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The ratio of the two units: 1 / count to three decimals; no second unit stores 0.
    void theUnitsRatio()
    {
        // 1/3 is cut to 0.333 and 1/12 = 0.0833... to 0.083. A count of 0 gives "0", so there is
        // no division by zero.
        QCOMPARE(UnitRatio(3), QStringLiteral("0.333"));
        QCOMPARE(UnitRatio(12), QStringLiteral("0.083"));
        QCOMPARE(UnitRatio(0), QStringLiteral("0"));
        qxtest::DialogScript script;
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        QVERIFY(CreateGoods(with(goods("00000001", "سه تایی"), {{"U_Code2", 2}, {"K_NuInBox", 3}, {"R_Unit1_2", UnitRatio(3)}}),
                            QStringLiteral("FKala")).Ok());
        // No R_Unit1_2 is passed here, yet 0.083 is stored: the ratio is worked out from K_NuInBox
        // = 12 when the caller leaves it out.
        QVERIFY(CreateGoods(with(goods("00000002", "دوازده تایی"), {{"U_Code2", 2}, {"K_NuInBox", 12}}), QStringLiteral("FKala")).Ok());
        // A second unit with a count of 0 is not kept: U_Code2 is stored as NULL and the ratio as
        // 0, although the record names unit 2.
        QVERIFY(CreateGoods(with(goods("00000003", "بی جعبه"), {{"U_Code2", 2}, {"K_NuInBox", 0}}), QStringLiteral("FKala")).Ok());
        // The casts fix the number of decimals, so the text compared does not depend on the scale
        // of the columns.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(R_Unit1_2::numeric(9,3) || '/' || K_NuInBox::numeric(9,0) || '/' || "
                                     "coalesce(U_Code2::text, '-'), ' ' ORDER BY K_Code) FROM dbo.KalaId")),
                 QStringLiteral("0.333/3/2 0.083/12/2 0.000/0/-"));
    }

    // Every status of Edit_Kala with its message; its own codes stay free for it.
    void changeStatuses()
    {
        qxtest::DialogScript script;
        // The first row is the one being changed. The second holds the name, the three codes and
        // the secondary code that the cases below collide with.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, Barcode, K_CodeUser, K_CodeFani) VALUES "
                               "('12-004-00000001', 'یک', '12004', 1, 'B1', 'U1', 'F1'), "
                               "('12-004-00000002', 'دو', '12004', 1, 'B2', 'U2', 'F2');"
                               "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('O2', '12-004-00000002')"));
        // Name and codes equal the stored row, so a case built from this record differs from it in
        // one field, and the status it gets comes from that field alone.
        const TRecord base{{QStringLiteral("K_Code"), QStringLiteral("12-004-00000001")},
                           {QStringLiteral("K_Name1"), QStringLiteral("یک")},
                           {QStringLiteral("U_Code1"), 1},
                           {QStringLiteral("Barcode"), QStringLiteral("B1")},
                           {QStringLiteral("K_CodeUser"), QStringLiteral("U1")},
                           {QStringLiteral("K_CodeFani"), QStringLiteral("F1")},
                           {QStringLiteral("K_PrRe"), 1500},
                           {QStringLiteral("K_PrFo"), 1200}};
        // The numbers differ from those of creation: a barcode already taken is -3 here and -4
        // there. A code found among another item's secondary codes has its own status for each
        // field, -13 to -15. Unit 77 is not in Unit1 and ends in the general -123.
        const struct {
            TRecord rec;
            int code;
            const char* message;
        } cases[] = {
            {with(base, {{"K_Code", "12-004-00000099"}}), -1, "کد کالای انتخاب شده، وجود ندارد"},
            {with(base, {{"K_Name1", "دو"}}), -2, "نام کالا نمی توان تکراری باشد."},
            {with(base, {{"Barcode", "U2"}}), -3, "بارکد کالا نمی تواند تکراری باشد"},
            {with(base, {{"K_CodeUser", "12-004-00000002"}}), -4, "کد کاربر کالا نمی تواند تکراری باشد"},
            {with(base, {{"K_CodeFani", "B2"}}), -5, "کد فنی کالا نمی تواند تکراری باشد"},
            {with(base, {{"Barcode", "O2"}}), -13, "بارکد وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"},
            {with(base, {{"K_CodeUser", "O2"}}), -14, "کد کاربر وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"},
            {with(base, {{"K_CodeFani", "O2"}}), -15, "کد فنی وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"},
            {with(base, {{"U_Code1", 77}}), -123, "در ثبت کالا خطایی رخ داده است"},
        };
        // A refused change leaves the row as it was, so the base record still matches it in the
        // next case and in the successful change after the loop.
        for (const auto& c : cases) {
            script.Answer(mrClose);
            QCOMPARE(ChangeGoods(c.rec, QStringLiteral("FKala")).code, c.code);
            QCOMPARE(script.LastText(), QString::fromUtf8(c.message));
        }
        // Unchanged own codes pass; the change and its activity entry with the new prices.
        QVERIFY(ChangeGoods(with(base, {{"K_Name1", "یک تازه"}}), QStringLiteral("FKala")).Ok());
        QCOMPARE(text(QStringLiteral("SELECT K_Name1 || '/' || K_PrRe::numeric(19,0) FROM dbo.KalaId WHERE K_Code = '12-004-00000001'")),
                 QStringLiteral("یک تازه/1500"));
        // The entry carries the new prices in its text: K_PrRe 1500 appears as NewPF and K_PrFo
        // 1200 as NewPO.
        QCOMPARE(text(QStringLiteral("SELECT Ac_Desc || ':' || Ref_Nu FROM dbo.UsersActivity WHERE Ac_Kind = 2")),
                 QStringLiteral("اصلاح کالا,NewPF=1500,NewPO=1200:12-004-00000001"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A key the server breaks is told by its whole name; any other error by its number.
    void keyViolationsByName()
    {
        qxtest::DialogScript script;
        // The procedures answer an ordinary duplicate with a status before a key is broken, so the
        // trigger raises the key error itself, with the constraint name it reads from tst_keyname.
        // Keeping the name in a table lets one trigger serve all the cases. It fires before the
        // row is written. The table is created only if absent because init() does not drop it,
        // unlike the trigger and the function.
        w->year(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS dbo.tst_keyname (name text);"
            // New_Kala runs as the owner, and so does this trigger under it.
            "ALTER TABLE dbo.tst_keyname OWNER TO qx_owner;"
            "CREATE FUNCTION dbo.tst_key() RETURNS trigger LANGUAGE plpgsql AS $$ DECLARE k text; BEGIN "
            "SELECT name INTO k FROM dbo.tst_keyname; "
            "IF k = 'other' THEN RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE = 'other'; END IF; "
            "RAISE EXCEPTION USING ERRCODE = 'unique_violation', CONSTRAINT = k, MESSAGE = 'duplicate ' || k; END $$;"
            "CREATE TRIGGER tst_key BEFORE INSERT OR UPDATE ON dbo.KalaId FOR EACH ROW EXECUTE FUNCTION dbo.tst_key();"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1) SELECT '12-004-00000005', 'پنج', '12004', 1 WHERE false;"));
        // Picks the key that the next insert or update will report as broken. The old name is
        // deleted first because the trigger's SELECT INTO takes a single row, and with two rows it
        // could still pick the former key.
        const auto keyIs = [this](const char* k) {
            w->year(QStringLiteral("DELETE FROM dbo.tst_keyname; INSERT INTO dbo.tst_keyname VALUES ('%1')").arg(QLatin1String(k)));
        };
        // IX_KalaId is the beginning of IX_KalaId_1, so a comparison by prefix or by substring
        // could give the name message for a barcode clash. Having both in the table guards against
        // that.
        const std::pair<const char*, const char*> creation[] = {{"PK_KalaId", "کد کالا نمي توان تکراري باشد"},
                                                                {"IX_KalaId", "نام کالا نمي توان تکراري باشد"},
                                                                {"IX_KalaId_1", "کد و بارکد کالا نمي توان تکراري باشد"}};
        for (const auto& [key, message] : creation) {
            keyIs(key);
            script.Answer(mrClose);
            // An error raised by the server ends as kind Failed, unlike the numbered statuses the
            // procedure returns by itself.
            QCOMPARE(CreateGoods(goods("00000001", "یک"), QStringLiteral("FKala")).kind, TOpResult::Failed);
            QCOMPARE(script.LastText(), QString::fromUtf8(message));
        }
        // The name "other" makes the trigger raise a check violation, SQLSTATE 23514, in place of
        // a key error. Creation then shows its general text, the number and the server's own
        // message, separated by \r.
        keyIs("other");
        script.Answer(mrClose);
        CreateGoods(goods("00000001", "یک"), QStringLiteral("FKala"));
        QCOMPARE(script.LastText(), QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي\r23514\rother"));
        // The failed creations left no goods row, not even a partial one.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId")), 0);

        // The trigger would refuse this row as well, so it is switched off for the insert and on
        // again for the changes that follow.
        w->year(QStringLiteral("ALTER TABLE dbo.KalaId DISABLE TRIGGER tst_key;"
                               "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('12-004-00000001', 'یک', '12004', 1);"
                               "ALTER TABLE dbo.KalaId ENABLE TRIGGER tst_key"));
        const TRecord change{{QStringLiteral("K_Code"), QStringLiteral("12-004-00000001")},
                             {QStringLiteral("K_Name1"), QStringLiteral("یک")},
                             {QStringLiteral("U_Code1"), 1}};
        // The change messages are built differently from those of creation: each ends with \n and
        // the error number, for known keys too, and the server's own text is not shown. The keys
        // of the technical and the user code have messages of their own here.
        const std::pair<const char*, const char*> changes[] = {
            {"IX_KalaId", "نام کالا نمي توان تکراري باشد.لطفا\" بار ديگر با نام جديد اعمال خود را تکرار کنيد\n23505"},
            {"IX_KalaId_1", "يک بارکد را نمي توان براي دو کالا بکار برد\n23505"},
            {"PK_KalaId", "کد کالا تکراري است\n23505"},
            {"IX_KalaId_CodeFani", "کد فني کالا تکراري است\n23505"},
            {"IX_KalaId_CodeUser", "کد کاربري کالا تکراري است\n23505"},
            {"other", "خطا در تغيير دادها در بانک اطلاعاتي\n23514"}};
        for (const auto& [key, message] : changes) {
            keyIs(key);
            script.Answer(mrClose);
            QCOMPARE(ChangeGoods(change, QStringLiteral("FKala")).kind, TOpResult::Failed);
            QCOMPARE(script.LastText(), QString::fromUtf8(message));
        }
        // The trigger is dropped first, since the function cannot go while the trigger depends on
        // it.
        w->year(QStringLiteral("DROP TRIGGER tst_key ON dbo.KalaId; DROP FUNCTION dbo.tst_key(); DROP TABLE dbo.tst_keyname"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The barcode of a producer without and with earlier barcodes: the item number after
    // the largest, the EAN-13 check digit last.
    void theBarcodeFromTheProducersCode()
    {
        // Eight digits of the producer, four of the item number and a last place for the check
        // digit: 62612345, 0001, 0. EanCheckDigit writes into the string it is given. The weighted
        // sum is 18 + 3 * 12 = 54, and 1000 - 54 = 946 makes the last digit 6.
        QString expected = QStringLiteral("6261234500010");
        EanCheckDigit(expected);
        QCOMPARE(MakeProducerBarcode(QStringLiteral("62612345")), expected);
        // The check digit replaces only the thirteenth character; the first twelve stay as they
        // were.
        QCOMPARE(expected.left(12), QStringLiteral("626123450001"));
        // The producer's own barcodes carry item numbers 0001 and 0007, so the next is 0008. The
        // third row has the same leading digits and number 9999 but no M_Code; if it counted, no
        // number would be left to propose. The fourth belongs to another producer.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Barcode) VALUES "
                               "('12-004-00000001', 'یک', '12004', 1, '62612345', '%1'), "
                               "('12-004-00000002', 'دو', '12004', 1, '62612345', '6261234500074'), "
                               "('12-004-00000003', 'سه', '12004', 1, NULL, '6261234599990'), "
                               "('12-004-00000004', 'چهار', '12004', 1, '62699999', '6269999900010')")
                    .arg(expected));
        // The largest of the producer's own barcodes (a barcode without a producer does not count).
        QString next = QStringLiteral("6261234500080");
        // For 626123450008 the sum is 18 + 3 * 19 = 75, and 925 gives the check digit 5.
        EanCheckDigit(next);
        QCOMPARE(MakeProducerBarcode(QStringLiteral("62612345")), next);
        // The check digit: 1000 less the weighted sum, modulo 10.
        QCOMPARE(NextProducerBarcode(QStringLiteral("40170725"), QString()), QStringLiteral("4017072500013"));
        // Item number 9999 is the last of four digits, so the producer has no barcode left and the
        // result is empty.
        QCOMPARE(NextProducerBarcode(QStringLiteral("40170725"), QStringLiteral("4017072599990")), QString());
        // Seven digits are too few for a producer's code; together with four for the item and one
        // for the check they would not make thirteen.
        QCOMPARE(NextProducerBarcode(QStringLiteral("4017072"), QString()), QString());
        // A producer's code that is not all digits proposes nothing.
        QCOMPARE(NextProducerBarcode(QStringLiteral("4017A725"), QString()), QString());
        QVERIFY(!WithEanCheckDigit(QStringLiteral("401707250001")));   // twelve characters
        // The digits at odd places add up to 7 and those at even places to 20, so the sum is 7 + 3
        // * 20 = 67; 1000 - 67 = 933 and the last digit becomes 3.
        QCOMPARE(WithEanCheckDigit(QStringLiteral("4017072500010")).value_or(QString()), QStringLiteral("4017072500013"));
    }

    // The technical code: "10001" for no goods and for a non-numeric largest code.
    void theTechnicalCodeSuggestion()
    {
        QCOMPARE(SuggestTechnicalCode(), QStringLiteral("10001"));
        // The two codes are chosen so that text order and number order disagree: as text '3' comes
        // after '20450', and the suggestion is 4, not 20451.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeFani) VALUES "
                               "('12-004-00000001', 'یک', '12004', 1, '20450'), ('12-004-00000002', 'دو', '12004', 1, '3')"));
        QCOMPARE(SuggestTechnicalCode(), QStringLiteral("4"));  // the largest in text order
        // 'AB-1' is now the largest in text order, and since it is not a number the suggestion
        // starts again from 10001, although 20450 is still stored.
        w->year(QStringLiteral("UPDATE dbo.KalaId SET K_CodeFani = 'AB-1' WHERE K_Code = '12-004-00000002'"));
        QCOMPARE(SuggestTechnicalCode(), QStringLiteral("10001"));
        // One is added to the whole value and the fraction is kept. "1-2" is not a number as a
        // whole, so neither its first digit nor its difference is used.
        QCOMPARE(TechnicalCodeAfter(QStringLiteral("12.5")), QStringLiteral("13.5"));
        QCOMPARE(TechnicalCodeAfter(QStringLiteral("1-2")), QStringLiteral("10001"));
    }

    // The editor's check of the three codes against other goods and secondary codes.
    void theCodesAreUniqueAgainstOtherGoodsAndSecondaryCodes()
    {
        qxtest::DialogScript script;
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, Barcode, K_CodeUser, K_CodeFani) VALUES "
                               "('12-004-00000001', 'یک', '12004', 1, 'B1', 'U1', 'F1');"
                               "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('O1', '12-004-00000001')"));
        const QString ending = QStringLiteral(" بعنوان بارکد یا کد فنی یا کد کاربر استفاده شده است.");
        // The last argument is the code of the goods item being edited. Its own barcode, user code
        // and technical code are left out of the search, so an unchanged record passes with -1.
        QCOMPARE(CheckGoodsCodes(QStringLiteral("B1"), QStringLiteral("U1"), QStringLiteral("F1"), QStringLiteral("12-004-00000001")), -1);
        // Empty codes are not compared, so goods without these codes do not clash with each other.
        QCOMPARE(CheckGoodsCodes({}, {}, {}, {}), -1);
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        // The result tells which argument clashes: 0 the barcode, 1 the user code, 2 the technical
        // code, and -1 none. The message names the goods item that holds the code, not the code
        // entered.
        QCOMPARE(CheckGoodsCodes(QStringLiteral("U1"), {}, {}, {}), 0);
        QCOMPARE(script.LastText(), QStringLiteral("بارکد وارد شده برای کالایی با کد'12-004-00000001'\r") + ending);
        // O1 exists only as a secondary code; the search follows it to the goods item that owns
        // it. This message has an extra \r before the goods code, which the other two do not have.
        QCOMPARE(CheckGoodsCodes({}, QStringLiteral("O1"), {}, {}), 1);
        QCOMPARE(script.LastText(), QStringLiteral("کد کاربر وارد شده برای کالایی با کد\r'12-004-00000001'\r") + ending);
        // X and Y are free, so the check goes on to the third code, which equals the goods code of
        // an existing item.
        QCOMPARE(CheckGoodsCodes(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("12-004-00000001"), {}), 2);
        QCOMPARE(script.LastText(), QStringLiteral("کد فنی وارد شده برای کالایی با کد'12-004-00000001'\r") + ending);
        QCOMPARE(FindGoodsByCode(QStringLiteral("none")), QString());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The picture goes into Kala_WebProp with the kind its bytes show, or the kind given;
    // bytes of no picture kind are refused.
    void thePictureAndItsKind()
    {
        qxtest::DialogScript script;
        QCOMPARE(PictureKind(picture("PNG")), QStringLiteral("png"));
        QCOMPARE(PictureKind(picture("JPG")), QStringLiteral("jpg"));
        QCOMPARE(PictureKind(picture("BMP")), QStringLiteral("bmp"));
        QCOMPARE(PictureKind(QByteArray("not a picture")), QString());
        // Two answers for the two creations. The StoreGoodsPicture calls below get none, so they
        // have to succeed without a dialog.
        script.Answer(mrClose).Answer(mrClose);
        QVERIFY(CreateGoods(with(goods("00000001", "عکس دار"), {{"K_Pic", picture("JPG")}}), QStringLiteral("FKala")).Ok());
        QCOMPARE(text(QStringLiteral("SELECT K__PicImgType FROM dbo.Kala_WebProp WHERE K_Code = '12-004-00000001'")), QStringLiteral("jpg"));
        QCOMPARE(CreateGoods(with(goods("00000002", "بد"), {{"K_Pic", QByteArray("xx")}}), QStringLiteral("FKala")).kind,
                 TOpResult::Failed);
        // Only the beginning is compared: the general text, the number 22023 and the start of the
        // server's message.
        QVERIFY(script.LastText().startsWith(QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي\r22023\rCannot save unsupported image type to DB")));
        // The stored kind follows the new bytes: the same goods item goes from jpg to png.
        QVERIFY(StoreGoodsPicture(QStringLiteral("12-004-00000001"), picture("PNG"), QStringLiteral("FKala")));
        QCOMPARE(text(QStringLiteral("SELECT K__PicImgType FROM dbo.Kala_WebProp WHERE K_Code = '12-004-00000001'")), QStringLiteral("png"));
        // Empty bytes take the picture away. The row in Kala_WebProp stays, with both the picture
        // and its kind set to NULL.
        QVERIFY(StoreGoodsPicture(QStringLiteral("12-004-00000001"), {}, QStringLiteral("FKala")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Kala_WebProp WHERE K_Pic IS NULL AND K__PicImgType IS NULL")), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A single-user installation reads the shared goods lists again after a creation; a
    // network one leaves them to their own refresh.
    void theSharedGoodsListsAfterACreation()
    {
        qxtest::DialogScript script;
        qxtest::Kept<TInstallRole> role(&TInstallation::InstallRole);
        FDM1->BuildGoodsLookupSql();
        // The list is opened while there are no goods, so its record count shows later whether it
        // has been read again.
        FDM1->OpenKalaList(FDM1->MsKalaExits, QStringLiteral("101"));
        QCOMPARE(FDM1->MsKalaExits.RecordCount(), 0);
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        script.Answer(mrClose).Answer(mrClose);
        QVERIFY(CreateGoods(goods(QStringLiteral("00000001"), QStringLiteral("شبکه")), QStringLiteral("FKala")).Ok());
        // The goods item is in the database by now, but the open list still shows none.
        QCOMPARE(FDM1->MsKalaExits.RecordCount(), 0);
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::Standalone);
        QVERIFY(CreateGoods(goods(QStringLiteral("00000002"), QStringLiteral("تک کاربره")), QStringLiteral("FKala")).Ok());
        // Two records, not one: the list is read again from the database, so it also picks up the
        // goods item created under the network role.
        QCOMPARE(FDM1->MsKalaExits.RecordCount(), 2);
        QVERIFY(FDM1->MsKalaExits.Locate(u"K_Code", QStringLiteral("12-004-00000002")));
        // The record passed no K_ProviderKind, so "I" is the default that creation stored.
        QCOMPARE(FDM1->MsKalaExits.FieldByName(u"K_ProviderKind").AsString(), QStringLiteral("I"));
        // The list belongs to the shared FDM1 object and would otherwise stay open after this
        // test.
        FDM1->MsKalaExits.Close();
        QVERIFY(script.Unexpected().isEmpty());
    }

    // VKalaDef "A", "N" and "Q" on the lists "ALL", null and two codes.
    void theVisibilityGrantOfANewGoodsItem()
    {
        qxtest::KeptSession keep;
        qxtest::Kept<bool> keptActive(&TCompanyOptions::VisUserIsActive);
        qxtest::Kept<QString> keptDef(&TCompanyOptions::VKalaDef);
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        // The creator has to be one of the three users examined, because "N" grants the new goods
        // item to the creator alone.
        w->LoggedIn(QStringLiteral("8101"));
        // init() does not clear dbo.Users, so rows left by an earlier run are deleted first. The
        // three users cover a list that is NULL, one with codes and one with "ALL".
        w->year(QStringLiteral("DELETE FROM dbo.Users WHERE User_code IN ('8101', '8102', '8103');"
                               "INSERT INTO dbo.Users (User_code, Vi_Kala) VALUES ('8101', NULL), "
                               "('8102', '12-004-00000090,12-004-00000091'), ('8103', 'ALL')"));
        // Shows the three lists on one line, with the common start of the codes cut off:
        // '12-004-00000090' reads as 90, and a NULL list as '-'.
        const auto lists = [this] {
            return text(QStringLiteral("SELECT string_agg(User_code || '=' || coalesce(replace(Vi_Kala, '12-004-000000', ''), '-'), ' ' "
                                       "ORDER BY User_code) FROM dbo.Users WHERE User_code IN ('8101', '8102', '8103')"));
        };
        qxtest::DialogScript script;
        // Each result builds on the one before. "N", and "Q" answered No, add the code to the
        // creator's list only; "A", and "Q" answered Yes, add it to 8102 as well. The NULL list
        // becomes the bare code without a leading comma, and "ALL" is left alone as it already
        // covers the new item. An answer of 0 means that no question is expected.
        const struct {
            const char* def;
            int answer;
            const char* serial;
            const char* after;
        } cases[] = {
            {"N", 0, "00000001", "8101=01 8102=90,91 8103=ALL"},
            {"Q", mrNo, "00000002", "8101=01,02 8102=90,91 8103=ALL"},
            {"A", 0, "00000003", "8101=01,02,03 8102=90,91,03 8103=ALL"},
            {"Q", mrYes, "00000004", "8101=01,02,03,04 8102=90,91,03,04 8103=ALL"},
        };
        for (const auto& c : cases) {
            SetCompanyOption(&TCompanyOptions::VKalaDef, QString::fromLatin1(c.def));
            script.Answer(mrClose);
            // Only the "Q" cases queue a second answer, for the question about the other users;
            // the first one is for the creation message.
            if (c.answer)
                script.Answer(c.answer);
            QVERIFY(CreateGoods(goods(QString::fromLatin1(c.serial), QStringLiteral("دید") + QString::fromLatin1(c.serial)),
                                QStringLiteral("FKala")).Ok());
            QCOMPARE(lists(), QString::fromLatin1(c.after));
        }
        // One question for each of the two "Q" cases; "A" and "N" decide without asking.
        QCOMPARE(script.Texts().count(kMsgKalaVisibilityAsk), 2);
        // Without the lists in force nobody is given anything.
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, false);
        // VKalaDef is still "Q" from the last case, yet one answer is enough: with VisUserIsActive
        // off the question is not asked, and even the creator's list does not get 05.
        script.Answer(mrClose);
        QVERIFY(CreateGoods(goods(QStringLiteral("00000005"), QStringLiteral("دید5")), QStringLiteral("FKala")).Ok());
        QCOMPARE(lists(), QStringLiteral("8101=01,02,03,04 8102=90,91,03,04 8103=ALL"));
        QVERIFY(script.Unexpected().isEmpty());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included after
// it.
QX_TEST_CLASS(TstGoodsRecord)
#include "tst_goods_record.moc"
