// The temporary invoice's header as the form writes it, and the temporary invoice kept as
// a draft: the header's fields by edition and kind, the draft's number in the message (none
// while the program locks itself), the refusals with their messages and what follows them;
// the terms of a proforma and a sales order.

#include "invoices/UInvoiceDraft.h"

#include "core/UBaseForm.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QTest>

namespace {

// Loaded once for the whole class, not before each test. The tests add no stock, yet enter lines
// of up to 24 units: both stock control flags, the warehouse's and the item's, are false. The
// Inventory row ties G1 to warehouse 101, the pair that line() writes.
const char* kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag, Point_Flag)
        VALUES ('G1', 'پيچ', false, 'I', 12, false, false, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G1');)";

} // namespace

// The tests share one company. The two header tests only build a record with TempHeaderRecord and
// read it back; kept() and refusals() go through KeepInvoiceAsDraft with a scripted dialog;
// proformaTerms() calls the server's Sabte_Draft directly. Installation values and the lock state
// are global to the program, so init() puts them back to a known start before each test.
class TstInvoiceDraft : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> edition_{&TInstallation::AppExeName};
    qxtest::Kept<int> business_{&TInstallation::BusinessKind};

    // A null value turns into an empty text through text() and into 0 through toInt(), so a
    // comparison with either of those also passes on null.
    QVariant value(const QString& sql) { return w->yearValue(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    int newDoc() { return value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt(); }
    // Adds a line of G1 from warehouse 101. The returned row id is dropped, so a line that was not
    // written shows only in the checks that follow.
    void line(int doc, double qty, double price)
    {
        value(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, '101', 'G1', K_Qty => %2, Price => %3)")
                  .arg(doc)
                  .arg(qty)
                  .arg(price));
    }
    // The spaces around R7 are deliberate: the record must hold it trimmed. The tests also count
    // on A12 having no prefix here, since the prefix in the expected TaxRef is added by
    // TempHeaderRecord.
    static TTempHeader header(int doc, TInvoiceKind kind = TInvoiceKind::Sale)
    {
        TTempHeader h;
        h.TmpId = doc;
        h.Kind = kind;
        h.Date = QStringLiteral("1403/01/01");
        h.Description = QStringLiteral("براي فردا");
        h.RefNu = QStringLiteral(" R7 ");
        h.TaxRef = QStringLiteral("A12");
        h.Deliverer = QStringLiteral("رضا");
        h.Receiver = QStringLiteral("علي");
        return h;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("invoicedraft"));
        w->Chart();
        w->year(QString::fromUtf8(kRows));
    }
    void cleanupTestCase() { w.reset(); }
    // Runs before every test function and before each data row. Emptying H_Draft makes draft
    // numbers start again at 1, which kept() and proformaTerms() expect.
    void init()
    {
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("qx"));
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        LockState().AutoLock = false;
        w->year(QStringLiteral("DELETE FROM dbo.H_Draft; DELETE FROM dbo.TmpHFactor;"));
    }
    // kept() ends with AutoLock still on, and a failed check leaves a test function at once, so
    // the flag is cleared here and not at the end of the test.
    void cleanup() { LockState().AutoLock = false; }

    // The header's fields by edition and kind.
    void headerRecord_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("walkIn");
        QTest::addColumn<QString>("expected");   // RefNu|RefNote|TaxRef|Trans_Name|Recive_Name|Note
        // In an outgoing kind the deliverer goes to Trans_Name and the receiver to Recive_Name;
        // the incoming kinds below expect the two swapped.
        QTest::newRow("a sale") << "qx" << int(TInvoiceKind::Sale) << false << "R7|یادداشت|BFO;A12|رضا|علي|براي فردا";
        // The party's name goes in brackets before the note, with two spaces between them; the
        // comparison is exact, so both count.
        QTest::newRow("a walk-in buyer's sale")
            << "qx" << int(TInvoiceKind::Sale) << true << "R7|یادداشت|BFO;A12|رضا|علي|(مهمان)  براي فردا";
        QTest::newRow("a walk-in buyer on a purchase: no name")
            << "qx" << int(TInvoiceKind::Purchase) << true << "R7|یادداشت|BFO;A12|علي|رضا|براي فردا";
        QTest::newRow("a purchase return goes out")
            << "qx" << int(TInvoiceKind::PurchaseReturn) << false << "R7|یادداشت|BFO;A12|رضا|علي|براي فردا";
        QTest::newRow("a sale return comes in")
            << "qx" << int(TInvoiceKind::SaleReturn) << false << "R7|یادداشت|BFO;A12|علي|رضا|براي فردا";
        QTest::newRow("the point of sale") << "QXPOS" << int(TInvoiceKind::Sale) << false
                                           << "R7|یادداشت|POS;A12|رضا|علي|براي فردا";
        QTest::newRow("a retail sale") << "ravudu" << int(TInvoiceKind::Sale) << false
                                       << "R7|یادداشت|RE;A12|رضا|علي|براي فردا";
        // Only the return changes its reference: the retail sale above keeps R7 and its RefNote,
        // while here C5 replaces R7 and RefNote is left empty.
        QTest::newRow("a retail sale return: the cashier as reference")
            << "ravudu" << int(TInvoiceKind::SaleReturn) << false << "C5||RE;A12|علي|رضا|براي فردا";
    }
    void headerRecord()
    {
        QFETCH(QString, edition);
        QFETCH(int, kind);
        QFETCH(bool, walkIn);
        QFETCH(QString, expected);
        SetInstallationValue(&TInstallation::AppExeName, edition);
        // No temporary invoice 7 exists in the database, so the record has to come from the struct
        // alone.
        TTempHeader h = header(7, TInvoiceKind(kind));
        // RefNote, the cashier's code and the party's name are set for every row, so a row also
        // fails when one of them is used where it should be ignored.
        h.RefNote = QStringLiteral("یادداشت");
        h.CashierCode = QStringLiteral("C5");
        h.WalkInBuyer = walkIn;
        h.PartyName = QStringLiteral("مهمان");
        const TRecord r = TempHeaderRecord(h);
        // The order must match that of the expected column. Joining with a bar keeps an empty
        // field visible, as in C5||RE;A12.
        const QStringList got{r.Text(u"RefNu"),      r.Text(u"RefNote"),     r.Text(u"TaxRef"),
                              r.Text(u"Trans_Name"), r.Text(u"Recive_Name"), r.Text(u"Note")};
        QCOMPARE(got.join(u'|'), expected);
        // The first day of 1403 in the Persian calendar is 20 March 2024.
        QCOMPARE(r.Value(u"Tarikh").toString(), QStringLiteral("2024-03-20"));
        // header() sets no driver, and an unset one must be written as null and not as number 0.
        QCOMPARE(r.Value(u"Driver").isNull(), true);
    }

    // An invalid date leaves the header's; no tax reference, no prefix; a marketer only
    // outside simple accounting.
    void headerRecordEdges()
    {
        TTempHeader h = header(7);
        // There is no month 13, so the text has the right shape but names no day.
        h.Date = QStringLiteral("1403/13/01");
        // A reference of spaces alone counts as none: the result is empty, not a bare BFO; prefix.
        h.TaxRef = QStringLiteral("  ");
        h.MarketerCode = QStringLiteral("100001");
        h.Driver = 3;
        TRecord r = TempHeaderRecord(h);
        QVERIFY(r.Value(u"Tarikh").isNull());
        QCOMPARE(r.Text(u"TaxRef"), QString());
        QCOMPARE(r.Value(u"Marketer").toBool(), true);
        QCOMPARE(r.Value(u"Driver").toInt(), 3);
        // The same header is built again with only the business kind changed, so the marketer flag
        // can differ for no other reason.
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        r = TempHeaderRecord(h);
        QCOMPARE(r.Value(u"Marketer").toBool(), false);
    }

    // Kept: the header written first, the draft's number in the message and given back,
    // the temporary invoice gone.
    void kept()
    {
        const int doc = newDoc();
        line(doc, 24, 1000);
        qxtest::DialogScript script;
        // The success message is a dialog too, so its answer has to be queued before the call.
        script.Answer(mrOk);
        int number = 0;
        // The header is handed over and never stored by the test itself; R7, the note and the
        // names can reach the draft only if this call writes them.
        QVERIFY(KeepInvoiceAsDraft(QStringLiteral("FFactor"), header(doc), TDraftForm{}, &number));
        QCOMPARE(number, 1);
        QCOMPARE(script.Texts(), QStringList{kMsgDraftKept + QStringLiteral("1")});
        // The date has slashes of its own: 0/1/1/1403/01/01 reads as kind 0, type 1, number 1,
        // then the date. In SQL one null part makes the whole text null, so the match also proves
        // that no column is null. The total is 24 x 1000 = 24000.
        QCOMPARE(text(QStringLiteral("SELECT D_Kind || '/' || D_Type || '/' || NuDraft || '/' || Draft_ShDate || '/' || Note "
                                     "|| '/' || RefNu || '/' || TaxRef || '/' || Trans_Name || '/' || Recive_Name || '/' "
                                     "|| Tot_Price::int FROM dbo.H_Draft")),
                 QStringLiteral("0/1/1/1403/01/01/براي فردا/R7/BFO;A12/رضا/علي/24000"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(doc)).toInt(), 0);

        // A purchase's draft type; nothing shown while the program locks itself.
        const int second = newDoc();
        line(second, 1, 10);
        LockState().AutoLock = true;
        qxtest::DialogScript silent;
        QVERIFY(KeepInvoiceAsDraft(QStringLiteral("FFactor"), header(second, TInvoiceKind::Purchase), TDraftForm{}, &number));
        QVERIFY(silent.ShownDialogs().isEmpty());
        // The purchase draft follows the sale's number 1: the two types share one series here,
        // unlike the proformas in proformaTerms().
        QCOMPARE(number, 2);
        QCOMPARE(text(QStringLiteral("SELECT D_Type FROM dbo.H_Draft WHERE NuDraft = 2")),
                 invoice_kind::DraftDType(TInvoiceKind::Purchase));
    }

    // Refused: the message, the temporary invoice as it was (with its header), and what
    // follows the refusal.
    void refusals()
    {
        const int doc = newDoc();
        int closed = 0;
        TDraftForm form;
        // Counts how often a refusal closes the form. The count runs on through the three cases:
        // still 0 after the first, and 1 after the missing header.
        form.close = [&] { ++closed; };
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            // The temporary invoice exists but has no lines yet. The form stays open, so the user
            // can go on.
            QVERIFY(!KeepInvoiceAsDraft(QStringLiteral("FFactor"), header(doc), form));
            QCOMPARE(script.Texts(), QStringList{kMsgDraftNothing});
            QCOMPARE(closed, 0);
        }
        // A quantity with a zero price is enough for the second refusal.
        line(doc, 2, 0);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QVERIFY(!KeepInvoiceAsDraft(QStringLiteral("FFactor"), header(doc), form));
            QCOMPARE(script.Texts(), QStringList{kMsgDraftNoQtyOrPrice});
        }
        // Rolled back with the refusal: the header is not written either.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1 AND Note IS NULL").arg(doc)).toInt(),
                 1);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            // No temporary invoice has this number. With nothing left to work on, this refusal
            // also closes the form.
            QVERIFY(!KeepInvoiceAsDraft(QStringLiteral("FFactor"), header(doc + 1000), form));
            QCOMPARE(script.Texts(), QStringList{kMsgDraftNoHeader});
            QCOMPARE(closed, 1);
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 0);
    }
    // A sale proforma and a sales order keep their terms beside the draft; a temporary
    // invoice keeps none; the terms go with their draft. Neither is kept without its party.
    void proformaTerms()
    {
        // The places are the temporary invoice, the draft's kind, its type and the party. The
        // address is padded with spaces and must be stored trimmed. The result reads as
        // number/return value.
        const QString save = QStringLiteral(
            "SELECT NuDraft || '/' || return_value FROM dbo.Sabte_Draft(0, %1, '%2', '%3', D_TarafAccCode => '%4', "
            "Customer_Title => 'شرکت آرش', "
            "Customer_Addr => ' تهران ', Customer_Tel => '021-1', Exp_PreFactor_Date => '2024-04-04', "
            "KindOfBalance => 'بصورت مدتي تا 30 روز', GarantySharayet => 'يک سال', DescRiption => '')");
        const QString party = QStringLiteral("10100001");
        int doc = newDoc();
        line(doc, 2, 1000);
        for (const int kind : {1, 2})
            QCOMPARE(text(save.arg(doc).arg(kind).arg(kind == 1 ? 1 : 0).arg(QStringLiteral(" "))), QStringLiteral("0/-6"));
        // The two refusals took no number and left the temporary invoice in place: the same
        // document is kept now, as number 1.
        QCOMPARE(text(save.arg(doc).arg(1).arg(1).arg(party)), QStringLiteral("1/1"));
        // A purchase proforma: a series of its own.
        doc = newDoc();
        line(doc, 1, 700);
        QCOMPARE(text(save.arg(doc).arg(1).arg(0).arg(party)), QStringLiteral("1/1"));
        // Removed so that the list below holds a single draft of kind 1, the sale proforma.
        w->year(QStringLiteral("DELETE FROM dbo.H_Draft WHERE D_Kind = 1 AND D_Type = 0"));
        doc = newDoc();
        line(doc, 1, 500);
        QCOMPARE(text(save.arg(doc).arg(2).arg(0).arg(party)), QStringLiteral("1/1"));
        doc = newDoc();
        line(doc, 1, 500);
        // Kind 0 is accepted without a party. It is given the same terms as the others, yet must
        // not appear in the joined list below.
        QCOMPARE(text(save.arg(doc).arg(0).arg(1).arg(QString())), QStringLiteral("1/1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(h.D_Kind || ':' || p.Customer_Title || ':' || p.Customer_Addr || ':' || "
                                     "p.Customer_Tel || ':' || p.Exp_PreFactor_Date::date || ':' || p.KindOfBalance || ':' || "
                                     "p.GarantySharayet || ':' || coalesce(p.DescRiption, '-'), ' ' ORDER BY h.D_Kind) "
                                     "FROM dbo.H_Draft h JOIN dbo.H_PreFactor p ON p.D_Id = h.Id")),
                 QStringLiteral("1:شرکت آرش:تهران:021-1:2024-04-04:بصورت مدتي تا 30 روز:يک سال:- "
                                "2:شرکت آرش:تهران:021-1:2024-04-04:بصورت مدتي تا 30 روز:يک سال:-"));
        // Only the draft is deleted by name. Its terms must go with it, which leaves the sales
        // order's row as the only one.
        w->year(QStringLiteral("DELETE FROM dbo.H_Draft WHERE D_Kind = 1"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_PreFactor")).toInt(), 1);
    }
};

QX_TEST_CLASS(TstInvoiceDraft)
#include "tst_invoice_draft.moc"
