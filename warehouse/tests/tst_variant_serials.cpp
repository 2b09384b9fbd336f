// The serials of a line as a user drives them: the checks of a purchase and of a sale
// return with their messages, the warranty dates, the generator (2023, a goods group above
// 26, a second run the same day, the highest batch letter), the import of a workbook that
// libxlsxwriter wrote and of a file that is none, the choose page's offer and limits, and a
// production document's create page that stays open.

#include "core/DocumentKinds.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/tests/VariantFixture.h"
#include "warehouse/variants/UFactorSerial.h"
#include "warehouse/variants/USerialGenerator.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

using namespace variantfixture;

namespace {

const QString kChosenAlready = QStringLiteral("اين شماره سريال قبلاً براي کالاي شما انتخاب شده است");
const QString kKnownAlready = QStringLiteral("اين شماره سريال قبلا در سيستم وارد شده است و تکراري مي باشد.");

} // namespace

class TstVariantSerials : public QObject, variantfixture::Bench {
    Q_OBJECT
    QTemporaryDir dir;

    QString serials(qint64 line = 0)
    {
        return value(QStringLiteral("SELECT string_agg(SerialNu, ' ' ORDER BY SerialNu) FROM dbo.Tmp_Serial "
                                    "WHERE TmpHeader_id = %1 AND TmpDetail_RowId = %2")
                         .arg(doc)
                         .arg(line))
            .toString();
    }
    std::unique_ptr<TFFactorSerial> dialog(SF_kind kind, bool create, const QString& qty, const QString& a = QStringLiteral("101"),
                                           const QString& k = QStringLiteral("K1"))
    {
        SetLineKind(kind);
        auto f = std::make_unique<TFFactorSerial>();
        f->TmpFactorId = doc;
        f->Selected_ACode = a;
        f->Selected_KCode = k;
        f->SetRequest(Quantity::FromString(qty));
        create ? f->ShowCreatePage() : f->ShowChoosePage();
        return f;
    }
    // Types a serial with its warranty and presses "ايجاد".
    static void create(TFFactorSerial& f, const QString& serial, const QString& from = QStringLiteral("0000/00/00"),
                       const QString& to = QStringLiteral("0000/00/00"))
    {
        f.EdBWar->setText(from);
        f.EdEWar->setText(to);
        f.EdSerial->setText(serial);
        f.CreateClick();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("variantserials"));
        exec(QString::fromLatin1(kRows));
        exec(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES "
            "('10-001-00000023', 'g10', false, 'I'), ('27-001-00000023', 'g27', false, 'I');"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', '10-001-00000023', 0), "
            "('101', '27-001-00000023', 0);"
            "INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar) VALUES "
            "('101', 'K1', 'S-IN', 1, '1403/01/01', '1404/01/01'), ('102', 'K1', 'S-IN2', 1, '0000/00/00', '0000/00/00'), "
            "('101', 'K1', 'S-SOLD', 0, '1402/01/01', '1403/01/01'), ('102', 'K1', 'S-SOLD', 0, '1402/01/01', '1403/01/01'), "
            "('101', 'K2', 'S-OTHER', 0, '0000/00/00', '0000/00/00'), ('101', 'K1', 'S-BACK', 1, '0000/00/00', '0000/00/00'), "
            "('102', 'K1', 'S-BACK', 0, '0000/00/00', '0000/00/00')"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        startTest(SF_kind::SF_FO);
    }
    void cleanup()
    {
        endTest(QStringLiteral("DELETE FROM dbo.Stock_Move_Serial; DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; "
                "DELETE FROM dbo.S_Inventory WHERE K_Code LIKE '%-%'"));
        sys::Clock::SetReal();
    }

    // The prefix of a goods item of group 10 in 2021 and in the years around, and of group
    // 27; the batch letter after the highest one stored, on the prefix's own length.
    void generatorParts()
    {
        QCOMPARE(variants::SerialPrefix(QStringLiteral("10-001-00000023"), QDate(2021, 3, 5)), QStringLiteral("5F60827CC0E"));
        QCOMPARE(variants::MakeSerial(QStringLiteral("5F60827CC0E"), u'A', 1), QStringLiteral("5F60827CC0EA0001"));
        QCOMPARE(variants::SerialPrefix(QStringLiteral("10-001-00000023"), QDate(2023, 12, 27)), QStringLiteral("5F60827EL1A"));
        QCOMPARE(variants::SerialPrefix(QStringLiteral("10-001-00000023"), QDate(2019, 1, 26)), QStringLiteral("5F60827AA0Z"));
        QCOMPARE(variants::SerialPrefix(QStringLiteral("10-001-00000023"), QDate(2044, 1, 31)), QStringLiteral("5F60827ZA1E"));
        QCOMPARE(variants::SerialPrefix(QStringLiteral("10-001-00000023"), QDate(2045, 1, 1)), QStringLiteral("5F60827AA0A"));
        // Group 27 and above: eight hexadecimal digits, a prefix of twelve.
        QCOMPARE(variants::SerialPrefix(QStringLiteral("27-001-00000023"), QDate(2023, 3, 5)), QStringLiteral("101806A7EC0E"));
        const QString p = QStringLiteral("5F60827EC0E");
        QCOMPARE(variants::NextSerialBatch(p, {}), QChar(u'A'));
        QCOMPARE(variants::NextSerialBatch(p, {p + "C0001", p + "A0001", p + "B0002", "5F60827EC0F" + QString("Z0001")}),
                 QChar(u'D'));
        // A prefix of twelve characters is compared on its own length.
        QCOMPARE(variants::NextSerialBatch(QStringLiteral("101806A7EC0E"), {QStringLiteral("101806A7EC0EB0001")}), QChar(u'C'));
    }

    // Requested 3 in 2023: the generator makes three serials with the counters 0001 to
    // 0003 and the dialog closes; a second run the same day, for another line, continues
    // with the next letter; a goods group above 26 too.
    void generatorRuns()
    {
        sys::Clock::SetFixed(QDateTime(QDate(2023, 3, 5), QTime(9, 0)));
        for (const QString& k : {QStringLiteral("10-001-00000023"), QStringLiteral("27-001-00000023")}) {
            const QString p = variants::SerialPrefix(k, QDate(2023, 3, 5));
            auto f = dialog(SF_kind::SF_KH, true, QStringLiteral("3"), QStringLiteral("101"), k);
            f->show();
            QTest::keyClick(f->EdSerial, Qt::Key_F2);
            QVERIFY(!f->isVisible());
            QCOMPARE(f->result(), int(QDialog::Accepted));
            QCOMPARE(serials(), QStringList({p + "A0001", p + "A0002", p + "A0003"}).join(u' '));
            // The second run goes on a line being entered of another document.
            const int first = doc;
            doc = NewDocument(w->co());
            auto g = dialog(SF_kind::SF_KH, true, QStringLiteral("2"), QStringLiteral("101"), k);
            g->show();
            g->GenerateSerials();
            QCOMPARE(serials(), QStringList({p + "B0001", p + "B0002"}).join(u' '));
            // Issued serials count as much: a third run after stock holds "D" takes "E".
            exec(QStringLiteral("INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES ('101', '%1', '%2', 1)")
                     .arg(k, p + "D0001"));
            doc = NewDocument(w->co());
            auto h = dialog(SF_kind::SF_KH, true, QStringLiteral("1"), QStringLiteral("101"), k);
            h->show();
            h->GenerateSerials();
            QCOMPARE(serials(), p + "E0001");
            exec(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id IN (%1, %2)").arg(first).arg(doc));
            doc = NewDocument(w->co());
        }
    }

    // A purchase refuses a serial in stock anywhere (another goods item or warehouse), and
    // one the line has; the warranty checks; "0000/00/00" is none, an equal start and end
    // pass, a start after the end is refused.
    void purchaseChecks()
    {
        auto f = dialog(SF_kind::SF_KH, true, QStringLiteral("5"));
        f->show();
        qxtest::DialogScript script;
        struct Case {
            QString serial, from, to, message;
        };
        const QList<Case> cases{
            {QStringLiteral("  "), QStringLiteral("0000/00/00"), QStringLiteral("0000/00/00"), QStringLiteral("شماره سريال را وارد نمائيد")},
            {QStringLiteral("N1"), QStringLiteral("1403/13/01"), QStringLiteral("0000/00/00"), QStringLiteral("تاريخ شروع گارانتي راصحيح وارد نمائيد")},
            {QStringLiteral("N1"), QStringLiteral("0000/00/00"), QStringLiteral("1403/12/31"), QStringLiteral("تاريخ پايان گارانتي را صحيح وارد نمائيد")},
            {QStringLiteral("N1"), QStringLiteral("1403/02/01"), QStringLiteral("1403/01/01"),
             QStringLiteral("تاريخ شروع گارانتي  بايد از تاريخ پايان گارانتي كوچكتر باشد")},
            {QStringLiteral("S-OTHER"), QStringLiteral("0000/00/00"), QStringLiteral("0000/00/00"), kKnownAlready},
            {QStringLiteral("S-IN2"), QStringLiteral("0000/00/00"), QStringLiteral("0000/00/00"), kKnownAlready},
        };
        for (const Case& c : cases) {
            script.Clear();
            script.Answer(mrOk);
            create(*f, c.serial, c.from, c.to);
            QCOMPARE(script.Texts(), QStringList{c.message});
        }
        QCOMPARE(serials(), QString());
        create(*f, QStringLiteral("N1"));
        create(*f, QStringLiteral("N2"), QStringLiteral("1403/01/01"), QStringLiteral("1403/01/01"));
        QCOMPARE(serials(), QStringLiteral("N1 N2"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(BWar || '-' || EWar, ' ' ORDER BY SerialNu) FROM dbo.Tmp_Serial "
                                      "WHERE TmpHeader_id = %1")
                           .arg(doc))
                     .toString(),
                 QStringLiteral("0000/00/00-0000/00/00 1403/01/01-1403/01/01"));
        script.Clear();
        script.Answer(mrOk);
        create(*f, QStringLiteral("N1"));
        QCOMPARE(script.Texts(), QStringList{kChosenAlready});
        QVERIFY(f->EdSerial->text().isEmpty());
        // F4 edits a row; another row's serial is refused, its own changed.
        QVERIFY(f->MsTmpSerial.Locate(u"SerialNu", QStringLiteral("N2")));
        QTest::keyClick(f->G_Chosen, Qt::Key_F4);
        QCOMPARE(f->BtnCreate->text(), QStringLiteral("اصلاح"));
        QCOMPARE(f->EdBWar->text(), QStringLiteral("1403/01/01"));
        script.Clear();
        script.Answer(mrOk);
        f->EdSerial->setText(QStringLiteral("N1"));
        f->CreateClick();
        QCOMPARE(script.Texts(), QStringList{kChosenAlready});
        QCOMPARE(f->BtnCreate->text(), QStringLiteral("ايجاد"));
        f->EditChosen();
        script.Clear();
        script.Answer(mrOk);
        f->EdSerial->setText(QStringLiteral("N3"));
        f->CreateClick();
        QCOMPARE(script.Texts(), QStringList{variants::kMsgEdited});
        QCOMPARE(serials(), QStringLiteral("N1 N3"));
    }

    // A sale return takes a serial that is known, of the line's goods item, and sold (a
    // stock row at 0).
    void saleReturnChecks()
    {
        auto f = dialog(SF_kind::SF_BFO, true, QStringLiteral("5"));
        f->show();
        qxtest::DialogScript script;
        const QList<std::pair<QString, QString>> cases{
            {QStringLiteral("NOPE"), QStringLiteral("شماره سريال وارد شده در سيستم موجود نمي باشد.")},
            {QStringLiteral("S-OTHER"), QStringLiteral("شماره سريال وارد شده مربوط به اين کالا نمي باشد.")},
            {QStringLiteral("S-IN"), QStringLiteral("اين شماره سريال داراي موجودي مي باشد")},
        };
        for (const auto& [serial, message] : cases) {
            script.Clear();
            script.Answer(mrOk);
            create(*f, serial);
            QCOMPARE(script.Texts(), QStringList{message});
        }
        create(*f, QStringLiteral("S-SOLD"));
        create(*f, QStringLiteral("S-BACK"));
        QCOMPARE(serials(), QStringLiteral("S-BACK S-SOLD"));
    }

    // The import reads column A of the first sheet from its last used row upwards, at most
    // the request's number of cells, each created with every check; a file that is no
    // workbook changes nothing.
    void importFromWorkbook()
    {
        const QString path = dir.filePath(QStringLiteral("serials.xlsx"));
        lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Serials");
        lxw_worksheet* other = workbook_add_worksheet(wb, "Other");
        worksheet_write_string(ws, 0, 0, "X1", nullptr);
        worksheet_write_string(ws, 1, 0, "S-IN", nullptr);
        worksheet_write_string(ws, 2, 0, "X3", nullptr);
        worksheet_write_number(ws, 3, 0, 12345, nullptr);
        worksheet_write_string(ws, 3, 1, "not column A", nullptr);
        worksheet_write_string(other, 0, 0, "Y1", nullptr);
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);

        auto f = dialog(SF_kind::SF_KH, true, QStringLiteral("3"));
        f->show();
        qxtest::DialogScript script;
        // The file is chosen in the open-file dialog; the refused S-IN is told and skipped.
        script.Do([path](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            fd.selectFile(path);
            static_cast<QDialog&>(fd).accept();
        });
        script.Answer(mrOk);
        QTest::keyClick(f->EdSerial, Qt::Key_F5);
        QCOMPARE(script.Texts().mid(1), QStringList{kKnownAlready});
        QCOMPARE(serials(), QStringLiteral("12345 X3"));
        QVERIFY(f->isVisible());

        const QString bad = dir.filePath(QStringLiteral("bad.xlsx"));
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("not a workbook");
        b.close();
        const QString logBefore = w->log();
        f->ImportSerialsFromExcel(bad);
        QCOMPARE(serials(), QStringLiteral("12345 X3"));
        QVERIFY(w->log().size() > logBefore.size());
        QVERIFY(w->log().mid(logBefore.size()).contains(bad));
        // Cancelling the file dialog changes nothing either.
        script.Clear();
        script.Reject();
        f->ImportSerialsFromExcel();
        QCOMPARE(serials(), QStringLiteral("12345 X3"));
        // A request of 2 reads the last two cells, which complete the line and close it.
        exec(QStringLiteral("DELETE FROM dbo.Tmp_Serial"));
        auto g = dialog(SF_kind::SF_KH, true, QStringLiteral("2"));
        g->show();
        g->ImportSerialsFromExcel(path);
        QVERIFY(!g->isVisible());
        QCOMPARE(g->result(), int(QDialog::Accepted));
        QCOMPARE(serials(), QStringLiteral("12345 X3"));
    }

    // The choose page of a sale offers the warehouse's serials in stock less those the
    // document holds on any line; typing filters; a typed serial is looked up and taken;
    // the request holds; each take leaves a trace in the log.
    void choosePageOffer()
    {
        exec(QStringLiteral("INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES "
                            "('101', 'K1', 'S-A1', 1), ('101', 'K1', 'S-A2', 1), ('101', 'K1', 'S-B1', 1)"));
        // Another line of the document, of the same warehouse and goods item, holds S-B1.
        db::StoredProc sp(&w->co());
        sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
        sp.ParamByName(u"Tmp_Id").SetAsInteger(doc);
        sp.ParamByName(u"A_Code").SetAsString(QStringLiteral("101"));
        sp.ParamByName(u"K_Code").SetAsString(QStringLiteral("K1"));
        sp.ParamByName(u"K_Qty").SetValue(QStringLiteral("1"));
        sp.ParamByName(u"Price").SetValue(QStringLiteral("1"));
        sp.ParamByName(u"Id_NIR").SetValue(0);
        sp.ExecProc();
        const qint64 otherLine = sp.ParamByName(u"Id_NIR").AsLargeInt();
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) VALUES "
                            "(%1, %2, '101', 'K1', 'S-B1')")
                 .arg(doc)
                 .arg(otherLine));

        auto f = dialog(SF_kind::SF_FO, false, QStringLiteral("2"));
        f->show();
        QCOMPARE(qxtest::Column(f->MsOffer, u"SerialNu"), (QStringList{"S-A1", "S-A2", "S-BACK", "S-IN"}));
        QTest::keyClicks(f->EdSearchSerial, QStringLiteral("a"));
        QCOMPARE(qxtest::Column(f->MsOffer, u"SerialNu"), (QStringList{"S-A1", "S-A2", "S-BACK"}));
        // A typed serial is looked up as it stands: "a2" is none, the offer gets the focus.
        QTest::keyClicks(f->EdSearchSerial, QStringLiteral("2"));
        QCOMPARE(qxtest::Column(f->MsOffer, u"SerialNu"), QStringList{"S-A2"});
        QTest::keyClick(f->EdSearchSerial, Qt::Key_Return);
        QCOMPARE(serials(), QString());
        f->EdSearchSerial->clear();
        QTest::keyClicks(f->EdSearchSerial, QStringLiteral("S-A2"));
        const QString logBefore = w->log();
        QTest::keyClick(f->EdSearchSerial, Qt::Key_Return);
        QCOMPARE(serials(), QStringLiteral("S-A2"));
        QVERIFY(f->EdSearchSerial->text().isEmpty());
        QVERIFY(w->log().mid(logBefore.size()).contains(QStringLiteral("Insert Serial : mstable :")));
        QVERIFY(w->log().mid(logBefore.size()).contains(QStringLiteral("S-A2 Search :S-A2")));
        QCOMPARE(qxtest::Column(f->MsOffer, u"SerialNu"), (QStringList{"S-A1", "S-BACK", "S-IN"}));
        // A serial not on offer: the offer gets the focus when it has rows.
        f->EdSearchSerial->setText(QStringLiteral("S-B1"));
        f->SearchSerial();
        QCOMPARE(serials(), QStringLiteral("S-A2"));
        // Taking the current row; then one more would pass the request.
        QVERIFY(f->MsOffer.Locate(u"SerialNu", QStringLiteral("S-A1")));
        f->TakeExistingSerial();
        QVERIFY(!f->isVisible());
        QCOMPARE(serials(), QStringLiteral("S-A1 S-A2"));
        f->show();
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f->TakeExistingSerial();
        QCOMPARE(script.Texts(), QStringList{variants::kMsgAddingExceedsRequest});
    }

    // A sale return offers the goods item's sold serials, over every warehouse, less those
    // the document holds.
    void saleReturnOffer()
    {
        auto f = dialog(SF_kind::SF_BFO, false, QStringLiteral("2"), QStringLiteral("102"));
        f->show();
        QCOMPARE(qxtest::Column(f->MsOffer, u"SerialNu"), QStringList{"S-SOLD"});
        f->TakeExistingSerial();
        QCOMPARE(serials(), QStringLiteral("S-SOLD"));
        QCOMPARE(f->MsOffer.RecordCount(), 0);
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f->TakeExistingSerial();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("از کالاي مورد نظر هيچ شماره سريالي موجود نمي باشد")});
        // A typed serial that is not on offer and an empty offer: told.
        script.Clear();
        script.Answer(mrOk);
        f->EdSearchSerial->setText(QStringLiteral("S-IN"));
        f->SearchSerial();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("شماره سريال وارد شده در سيستم موجود نمي باشد.")});
    }

    // Opened by a production document on the create page, the dialog stays open when the
    // count is reached; leaving with another count asks.
    void productionStaysOpen()
    {
        auto f = dialog(SF_kind::SF_KH, true, QStringLiteral("1"));
        f->CreateFromProductionForm = true;
        f->show();
        create(*f, QStringLiteral("P1"));
        QVERIFY(f->isVisible());
        QCOMPARE(f->EdEntered->text(), QStringLiteral("1"));
        // Closing sets the program's formats again.
        SetProgramFormatSettings();
        const TFormatSettings program = FormatSettings();
        FormatSettings().ShortDateFormat = QStringLiteral("DD.MM.YYYY");
        f->Confirm();
        QVERIFY(!f->isVisible());
        QCOMPARE(FormatSettings().ShortDateFormat, program.ShortDateFormat);
        auto g = dialog(SF_kind::SF_KH, true, QStringLiteral("3"));
        g->show();
        qxtest::DialogScript script;
        script.Answer(mrNo);
        g->Confirm();
        QVERIFY(g->isVisible());
        QCOMPARE(script.Texts(),
                 QStringList{QStringLiteral("تعداد سريال هاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟")});
    }

    // While an issued purchase is corrected a serial its dispatch note took stays; while a
    // sale return is corrected one dispatched from the line's warehouse and no longer in
    // stock there stays.
    void dispatchedSerialStays()
    {
        const IssuedLine out = IssueLine(*w, 1, 701, QStringLiteral("102"), QStringLiteral("K1"), QStringLiteral("1"), 870001);
        IssueSerial(*w, out, -1, QStringLiteral("102"), QStringLiteral("K1"), QStringLiteral("S-BACK"));
        // The same serial number dispatched of another goods item holds nothing here.
        const IssuedLine other = IssueLine(*w, 1, 702, QStringLiteral("101"), QStringLiteral("K2"), QStringLiteral("1"), 870002);
        IssueSerial(*w, other, -1, QStringLiteral("101"), QStringLiteral("K2"), QStringLiteral("S-IN"));
        SetLineKind(SF_kind::SF_KH, true);
        QVERIFY(!variants::RefuseDispatchedSerial(QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("S-IN")));
        for (const auto& [kind, a, refused, message] :
             {std::tuple{SF_kind::SF_KH, "101", true, variants::kMsgSerialDispatchedPurchase},
              std::tuple{SF_kind::SF_BFO, "102", true, variants::kMsgSerialDispatchedReturn},
              std::tuple{SF_kind::SF_BFO, "101", false, QString()}, std::tuple{SF_kind::SF_FO, "101", false, QString()}}) {
            exec(QStringLiteral("DELETE FROM dbo.Tmp_Serial"));
            exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, A_Code, K_Code, SerialNu) VALUES (%1, '%2', 'K1', 'S-BACK')")
                     .arg(doc)
                     .arg(QString::fromLatin1(a)));
            auto f = dialog(kind, true, QStringLiteral("5"), QString::fromLatin1(a));
            SetLineKind(kind, true);
            f->show();
            qxtest::DialogScript script;
            script.Answer(mrYes);
            if (refused)
                script.Answer(mrOk);
            f->DeleteChosen();
            QCOMPARE(serials().isEmpty(), !refused);
            QCOMPARE(script.Texts().mid(1), refused ? QStringList{message} : QStringList{});
        }
    }
};

QX_TEST_CLASS(TstVariantSerials)
#include "tst_variant_serials.moc"
