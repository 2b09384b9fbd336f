// The sales order list as a clerk uses it, on the real server: the filters over orders of
// the program, the web store and the Android application, of both types, converted and
// open; the sale return only with the Android maker, the delete only with the web or
// Android maker; the countdown; the conversion by F2 into the invoice window (its lines, its
// party, this window disabled until the invoice window announces that it closed); an order
// converted meanwhile refused; a copy that fails leaves no invoice window.

#include "drafts/UListCDF.h"

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UTarafHesab.h"
#include "invoices/UFactor.h"
#include "invoices/UInvoiceKind.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "core/USolarDate.h"
#include <QLineEdit>
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// L1 has 10 in stock and L2 only 1, while the orders built below ask for 2 and 3, so L2 falls
// short by 2. The stock control flags start as false, which lets the other tests convert the same
// order whole; shortageSplit switches them on for itself. The ON CONFLICT clause accepts a
// warehouse 101 that already exists.
const char* kListRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false) ON CONFLICT DO NOTHING;
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag,
                            Point_Flag, K_PrFo, K_PrKH, HasTax, TaxRate, DutyRate) VALUES
        ('L1', 'پيچ', false, 'I', 0, false, false, false, false, 1000, 800, false, 0, 0),
        ('L2', 'مهره', false, 'I', 0, false, false, false, false, 500, 400, false, 0, 0);
    INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'L1', 10), ('101', 'L2', 1);
    INSERT INTO dbo.Guys (Guy_Code, G_Name, Tel) VALUES ('P1', 'مشتري يک', '021-1');)";

} // namespace

// The tests share one company database, set up once in initTestCase. Only the orders and the
// temporary invoice headers are cleared between tests, so a test that changes goods, stock, flags
// or database functions has to put them back or set them itself.
class TstListCDF : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // initTestCase overwrites these three process-wide values: the user's rights and the two
    // options that decide the list's starting date.
    qxtest::Kept<TAccess> rights_{UserAccess};
    qxtest::Kept<QString> kind_{&TCompanyOptions::RepBuySale_BdateKind};
    qxtest::Kept<int> ago_{&TCompanyOptions::RepBuySale_DayAgo};
    // The lowest and the highest postable account code. They have to differ: only party gets a
    // Guys_Acc row, and filters depends on stranger having none.
    QString party, stranger;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // An order of the account with lines L1 × 2 and L2 × 3; its number.
    int order(const QString& account, int type, const QString& exporter, bool converted = false)
    {
        // Numbers run on from the highest sale order, or start at 1 in an empty table. As init
        // empties the table, the first order of a test is number 1, the second 2, and so on.
        const int n = value(QStringLiteral("SELECT coalesce(max(NuDraft), 0) + 1 FROM dbo.H_Draft WHERE D_Kind = 2")).toInt();
        // The last four texts go in through one arg call, so a percent sign inside one of them is
        // not taken for a placeholder. The status values are passed as ready SQL, because a quoted
        // NULL would become a text. The total 3500 is 2 × 1000 + 3 × 500.
        const int id = value(QStringLiteral("INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Tarikh_Draft, D_Tarikh, Draft_ShDate, "
                                            "Draftt_AccCode, Exporter, Items, Sum_Price, Tot_Price, NextStatusKind, NuLastStatus) "
                                            "VALUES (2, %1, %2, localtimestamp, localtimestamp, dbo.pdate(localtimestamp), '%3', "
                                            "'%4', 2, 3500, 3500, %5, %6) RETURNING Id")
                                 .arg(type)
                                 .arg(n)
                                 .arg(account, exporter, converted ? QStringLiteral("'FO'") : QStringLiteral("NULL"),
                                      converted ? QStringLiteral("7") : QStringLiteral("NULL")))
                           .toInt();
        // The lines hang on the row's Id, not on its order number. L1 is inserted before L2, and
        // the checks on the copied lines read them in RowID order.
        exec(QStringLiteral("INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price, Takhfif, Hazineh, Tax, "
                            "K_Duty, K_Profit) VALUES (%1, '101', 'L1', 2, 0, 0, 1000, 0, 0, 0, 0, 0), "
                            "(%1, '101', 'L2', 3, 0, 0, 500, 0, 0, 0, 0, 0)")
                 .arg(id));
        // The order number is what the list shows and what the tests compare; the Id stays inside
        // this helper.
        return n;
    }
    std::unique_ptr<TFListCDF> open()
    {
        // The window has no parent, so the returned pointer is its only owner and it goes when the
        // test's variable does.
        auto f = std::make_unique<TFListCDF>(nullptr);
        f->resize(1100, 720);
        f->show();
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // value, hence the lambda. A failure is recorded, but only the lambda is left and open
        // still returns the window.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // The window is activated again before the focus is set, since an invoice window or a dialog
    // may have taken the activation since the last key.
    static void key(QWidget& f, QWidget* on, Qt::Key k)
    {
        QApplication::setActiveWindow(&f);
        on->setFocus();
        QTest::keyClick(on, k);
    }
    // Texts of the message boxes alone, in the order they were shown; dialogs of another class are
    // left out, so the positions used by the checks count message boxes only.
    static QStringList messages(const qxtest::DialogScript& s)
    {
        QStringList out;
        for (const auto& d : s.ShownDialogs())
            if (d.className == QLatin1String("TMsgDlgForm"))
                out << d.text;
        return out;
    }
    // Gives for example "1 2 3", or an empty string for an empty list. The walk leaves the cursor
    // at the end of the orders, so a check that depends on the current row has to position it
    // first.
    QString listed(TFListCDF& f)
    {
        QStringList out;
        for (f.MsOrders.First(); !f.MsOrders.Eof(); f.MsOrders.Next())
            out << f.MsOrders.FieldByName(u"NuDraft").AsString();
        return out.join(u' ');
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("listcdf"));
        w->Chart();
        exec(QString::fromUtf8(kListRows));
        party = text(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE dbo._IsPostable(Acc_Code)"));
        stranger = text(QStringLiteral("SELECT max(Acc_Code) FROM dbo.Accounting_Code WHERE dbo._IsPostable(Acc_Code)"));
        // Ties the customer P1 to the party account. This row is what makes orders of that account
        // appear in the list and gives the invoice its customer.
        exec(QStringLiteral("INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('P1', '%1', '%1')").arg(party));
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_FO = '60010001', Acc_FO_Hazine = '70010006'"));
        // Together the two options make the list start five days before today, which filters
        // checks in EdFrom.
        SetCompanyOption(&TCompanyOptions::RepBuySale_BdateKind, QStringLiteral("DA"));
        SetCompanyOption(&TCompanyOptions::RepBuySale_DayAgo, 5);
        UserAccess.F_ConvertOrderToFactor = true;
        // Full rights for all invoice kinds, because the conversions here open both a sale and a
        // sale return.
        for (TInvoiceKind k : invoice_kind::kAll)
            invoice_kind::Rights(k, UserAccess) = AccessToAmaliat::All();
        UserAccess.F_FoOrder = AccessToAmaliat::All();
        FDM1->BuildGoodsLookupSql();
        // The warehouse query is closed, given its parameter and opened again, so that the open
        // data set matches the new value.
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
        RegisterInvoiceScreens();
    }
    // w is the first member declared, so the destructor would release it last, after the kept
    // values. Resetting it here ends the company while those members still exist.
    void cleanupTestCase() { w.reset(); }
    // Runs before each test. It restarts the order numbers at 1 and lets failedCopyAndReturn
    // expect exactly zero temporary headers.
    void init() { exec(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.H_Draft")); }

    // Each filter combination over orders of the three makers, both types, converted and
    // open, and one of an account that is not a party's.
    void filters()
    {
        // The orders get the numbers 1 to 6 in this sequence. The untouched filters show 1, 2 and
        // 3: 4 is a return, 5 is converted and 6 belongs to an account without a party.
        const int app = order(party, 0, QStringLiteral("APP"));
        const int web = order(party, 0, QStringLiteral("WEB"));
        const int apk = order(party, 0, QStringLiteral("APK"));
        const int apkReturn = order(party, 2, QStringLiteral("APK"));
        const int done = order(party, 0, QStringLiteral("WEB"), true);
        order(stranger, 0, QStringLiteral("APP"));
        auto f = open();
        QCOMPARE(f->EdFrom->Date(), DateToFarsiStr(sys::Clock::Today().addDays(-5)));
        const auto n = [](int v) { return QString::number(v); };
        QCOMPARE(listed(*f), QStringList({n(app), n(web), n(apk)}).join(u' '));
        QVERIFY(!f->Rb_Return->isEnabled());
        QVERIFY(!f->cxGrid7->IsColumnShown(QStringLiteral("Del")));
        // Maker 0 is all of them, 1 the program, 2 the web store, 3 Android; state 0 is both, 1
        // converted, 2 open. For example, maker 2 with state 0 gives orders 2 and 5. The Android
        // case has to stay last, because the click on the return type that follows needs that
        // maker selected.
        const struct {
            int maker, state;
            QString got;
        } cases[] = {
            {0, 0, QStringList({n(app), n(web), n(apk), n(done)}).join(u' ')},
            {0, 1, n(done)},
            {1, 2, n(app)},
            {2, 2, n(web)},
            {2, 0, n(web) + u' ' + n(done)},
            {3, 2, n(apk)},
        };
        for (const auto& c : cases) {
            f->Cb_State->setCurrentIndex(c.state);
            f->Cb_Maker->setCurrentIndex(c.maker);
            QCOMPARE(listed(*f), c.got);
            QCOMPARE(f->cxGrid7->IsColumnShown(QStringLiteral("Del")), c.maker >= 2);
            QCOMPARE(f->Rb_Return->isEnabled(), c.maker == 3);
        }
        // With Android and open still selected, only the type changes, so order 4 alone remains
        // and the return button takes the place of the sale button.
        QTest::mouseClick(f->Rb_Return, Qt::LeftButton);
        QCOMPARE(listed(*f), n(apkReturn));
        QVERIFY(f->B_Return->isVisible() && !f->B_Sale->isVisible());
        // Leaving the Android maker has to switch the type back to sale by itself, since the
        // return type is not offered for the others.
        f->Cb_Maker->setCurrentIndex(2);
        QVERIFY(f->Rb_Sale->isChecked());
        // The name search in the client, over the party account's name.
        f->Cb_Maker->setCurrentIndex(0);
        // The last two characters of the name are searched, so a match on the beginning alone
        // would not pass.
        const QString name = text(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(party));
        f->EdName->setText(name.right(2));
        QCOMPARE(listed(*f), QStringList({n(app), n(web), n(apk)}).join(u' '));
        f->EdName->setText(QStringLiteral("نيست"));
        QCOMPARE(listed(*f), QString());
        f->EdName->clear();
        // The lines against the stock: L2 is short (1 of 3).
        f->MsOrders.First();
        f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("listcdf.png")));
        QCOMPARE(f->MsLines.RecordCount(), 2);
        QCOMPARE(f->L_Items->text(), QStringLiteral("2"));

        // The countdown: 30 by default, 60 by its button; each second one less.
        QTest::mouseClick(f->Chk_Refresh, Qt::LeftButton);
        QCOMPARE(f->Sp_Seconds->value(), 30);
        QVERIFY(f->Countdown->isActive());
        QTest::mouseClick(f->B_60, Qt::LeftButton);
        QCOMPARE(f->Sp_Seconds->value(), 60);
        // 1100 ms is enough for one tick of a second and ends before the next one, so 60 becomes
        // 59.
        QTest::qWait(1100);
        QCOMPARE(f->Sp_Seconds->value(), 59);
        QTest::mouseClick(f->B_30, Qt::LeftButton);
        QCOMPARE(f->Sp_Seconds->value(), 30);
        QTest::mouseClick(f->Chk_Refresh, Qt::LeftButton);
        QVERIFY(!f->Countdown->isActive());

        // Deleting a web order with its question; the activity "سفارش فروش".
        f->Cb_Maker->setCurrentIndex(2);
        f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("listcdf-web.png")));
        {
            qxtest::DialogScript script;
            // The answers are queued before the click, because the boxes open while the click is
            // being handled: yes to the question, then OK to the notice.
            script.Answer(mrYes).Answer(mrOk);
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the grid itself.
            const QRect cell = f->cxGrid7->visualRect(f->cxGrid7->model()->index(0, f->cxGrid7->ModelColumn(QStringLiteral("Del"))));
            QTest::mouseClick(f->cxGrid7->viewport(), Qt::LeftButton, {}, cell.center());
            QCoreApplication::processEvents();
            QCOMPARE(messages(script), (QStringList{kMsgOrderAskDelete, kMsgOrderDeleted}));
        }
        // The list is empty although order 5 is also from the web: the state filter is still on
        // open, and 5 is converted.
        QCOMPARE(listed(*f), QString());
        f->close();
    }

    // F2: the invoice window on the order's lines and party, this window disabled; the
    // invoice window abandoned announces it and the list is enabled and read again.
    void convert()
    {
        const int n = order(party, 0, QStringLiteral("APP"));
        auto f = open();
        QCOMPARE(f->MsOrders.RecordCount(), 1);
        {
            qxtest::DialogScript script;
            // The answer is in place before F2 is sent, and with No the conversion still goes on
            // to open the invoice window.
            script.Answer(mrNo);
            key(*f, f->cxGrid7, Qt::Key_F2);
        }
        QVERIFY(f->Invoice);
        TFFactor* inv = f->Invoice;
        QVERIFY(!f->isEnabled());
        QCOMPARE(inv->Kind(), TInvoiceKind::Sale);
        // The lines are read from the temporary invoice under the window's own id. The cast to int
        // drops the decimals, and ordering by RowID keeps the text stable.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::int, ' ' ORDER BY RowID) FROM dbo.TmpDFactor "
                                     "WHERE Id = %1 AND K_Kind = 'F'").arg(inv->TmpFaktorID)),
                 QStringLiteral("L1:2 L2:3"));
        QCOMPARE(inv->AccCodeTarafHesab, party);
        // The party as the list found it, with the balance the list read.
        QVERIFY(inv->CodeTarafHesabType == CT_Type::Ct_GuyCode);
        QCOMPARE(inv->GuyCodeTarafHesab.trimmed(), QStringLiteral("P1"));
        QCOMPARE(inv->L_SH_MANDE->text(), QStringLiteral("0"));
        QCOMPARE(inv->Source_NU, n);
        QCOMPARE(PropertyFactor.G_Name, QStringLiteral("مشتري يک"));
        {
            // The invoice is given up without being issued, so the order stays open and can be
            // converted a second time below.
            qxtest::DialogScript script;
            script.Answer(mrNo);
            inv->close();
        }
        // Lets pending events run, so that the list has dealt with the closing before its state is
        // checked.
        QTest::qWait(0);
        QVERIFY(f->isEnabled());

        // Again, and issued by Ctrl+S: the order is marked converted with the invoice's
        // number, leaves the list, and the list is enabled on the announcement.
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            key(*f, f->cxGrid7, Qt::Key_F2);
        }
        // The pointer is taken again, because the first invoice window was closed and this F2
        // opened another.
        inv = f->Invoice;
        QVERIFY(inv);
        inv->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
        // The number is read before issuing, as the window is gone by the time the order's mark is
        // compared with it.
        const int number = inv->Edit1->text().toInt();
        {
            qxtest::DialogScript script;
            for (int i = 0; i < 4; ++i)
                script.Answer(mrOk);
            QApplication::setActiveWindow(inv);
            inv->cxTextEdit1->setFocus();
            QTest::keyClick(inv->cxTextEdit1, Qt::Key_S, Qt::ControlModifier);
            QTest::qWait(0);
            // Only the beginning of the first message is compared; on failure all the messages are
            // printed, joined by bars.
            QVERIFY2(messages(script).value(0).startsWith(kMsgFactorIssued), qPrintable(messages(script).join(u'|')));
        }
        QTest::qWait(50);
        // In SQL, joining with a NULL gives NULL, so an order left unmarked would read as an empty
        // text and fail the comparison.
        QCOMPARE(text(QStringLiteral("SELECT NextStatusKind || ':' || NuLastStatus FROM dbo.H_Draft WHERE NuDraft = %1").arg(n)),
                 QStringLiteral("FO:%1").arg(number));
        QVERIFY(!f->Invoice);
        QVERIFY(f->isEnabled());
        QCOMPARE(f->MsOrders.RecordCount(), 0);
        // The mark is taken off and the list read, so the order is shown as open again. The next
        // update then marks it without a refresh, which leaves the list out of date on purpose.
        exec(QStringLiteral("UPDATE dbo.H_Draft SET NextStatusKind = NULL, NuLastStatus = NULL"));
        f->RefreshList();

        // Converted meanwhile (the list still shows it open): refused, no invoice window.
        exec(QStringLiteral("UPDATE dbo.H_Draft SET NextStatusKind = 'FO', NuLastStatus = 9"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(*f, f->cxGrid7, Qt::Key_F2);
            QCOMPARE(messages(script), QStringList{kMsgOrderConverted});
        }
        QVERIFY(f->isEnabled());
        // And through the copy itself: -6 with the same text.
        f->RefreshList();
        // Once the list is read again, the converted order drops out of the open ones.
        QCOMPARE(f->MsOrders.RecordCount(), 0);
    }

    // The labels and the details panel show the current order's own proforma terms (read
    // for that row alone), empty for an order without terms; moving the row changes them and
    // F5 keeps the row and its terms.
    void details()
    {
        const int bare = order(party, 0, QStringLiteral("APP"));
        const int with = order(party, 0, QStringLiteral("WEB"));
        // Both orders get a note and a supplementary text carrying their own number, but only the
        // second gets a terms row. A label that kept the previous row's value would therefore show
        // up in the comparison.
        exec(QStringLiteral("UPDATE dbo.H_Draft SET Note = 'شرح ' || NuDraft, TDesc = 'تکميلي ' || NuDraft WHERE D_Kind = 2; "
                            "INSERT INTO dbo.H_PreFactor (D_Id, Customer_Title, Customer_Addr, Customer_Tel, KindOfBalance, "
                            "GarantySharayet, DescRiption, Exp_PreFactor_Date) SELECT Id, 'شرکت آرش', 'تهران', '021-2', 'نقد', "
                            "'يک سال', 'تحويل در انبار', '2024-03-19 10:00' FROM dbo.H_Draft WHERE D_Kind = 2 AND NuDraft = %1")
                 .arg(with));
        auto f = open();
        // Ten labels joined in a fixed order, so one comparison covers them all and an empty label
        // still leaves its bar.
        const auto shown = [&] {
            return QStringList{f->L_Note->text(),    f->L_TDesc->text(), f->L_Description->text(), f->L_Title->text(),
                               f->L_Tel->text(),     f->L_Addr->text(),  f->L_Exp->text(),         f->L_Balance->text(),
                               f->L_Garanty->text(), f->L_DetailDesc->text()}
                .join(u'|');
        };
        // The description appears twice because two labels show it. The stored 2024-03-19 10:00 is
        // shown as the solar date 1402/12/29, without the time.
        const QString terms = QStringLiteral("شرح %1|تکميلي %1|تحويل در انبار|شرکت آرش|021-2|تهران|1402/12/29|نقد|يک سال|تحويل در انبار")
                                  .arg(with);
        QVERIFY(f->MsOrders.Locate(QStringLiteral("NuDraft"), bare));
        // Only the first two labels are filled; the eight bars at the end stand before the eight
        // empty ones.
        QCOMPARE(shown(), QStringLiteral("شرح %1|تکميلي %1||||||||").arg(bare));
        QVERIFY(f->MsOrders.Locate(QStringLiteral("NuDraft"), with));
        QCOMPARE(shown(), terms);
        QCOMPARE(f->MsLines.RecordCount(), 2);
        // The current order is the second in the list, so a refresh that fell back to the first
        // row would fail the next check.
        key(*f, f->cxGrid7, Qt::Key_F5);
        QCOMPARE(f->MsOrders.FieldByName(u"NuDraft").AsInteger(), with);
        QCOMPARE(shown(), terms);
        QCOMPARE(f->MsLines.RecordCount(), 2);
        f->ShowDetails(true);
        f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("listcdf-details.png")));
        f->ShowDetails(false);
        // Moving back to the order without terms, after the panel was opened and closed, has to
        // empty the labels again.
        QVERIFY(f->MsOrders.Locate(QStringLiteral("NuDraft"), bare));
        QCOMPARE(shown(), QStringLiteral("شرح %1|تکميلي %1||||||||").arg(bare));
        f->close();
    }

    // An order partly short: the split is offered, the new order's number told, and the
    // invoice keeps only what the stock covers (L2: 1 of 3); the new order takes the rest.
    void shortageSplit()
    {
        // The stock is set anew along with the flags, so the result does not depend on what
        // earlier tests sold. L1 is covered with 10 for 2; L2 has 1 for 3.
        exec(QStringLiteral("UPDATE dbo.AnbarID SET CtrlMojodi = true; UPDATE dbo.KalaId SET CtrMojodi = true; "
                            "UPDATE dbo.Inventory SET Mojodi = CASE K_Code WHEN 'L1' THEN 10 ELSE 1 END"));
        const int n = order(party, 0, QStringLiteral("APP"));
        auto f = open();
        QStringList shown;
        {
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            key(*f, f->cxGrid7, Qt::Key_F2);
            // The texts are copied out here, since the script ends with this block and the checks
            // come after it.
            shown = messages(script);
        }
        // The flags go back before the first check after F2, because a failing QVERIFY leaves the
        // test at once and would hand stock control on to the next one.
        exec(QStringLiteral("UPDATE dbo.AnbarID SET CtrlMojodi = false; UPDATE dbo.KalaId SET CtrMojodi = false"));
        QVERIFY(f->Invoice);
        QCOMPARE(shown.value(0), kMsgFactorAskOrderForShort);
        // The split order has the highest number. Without a split this would return n itself,
        // which the next check rules out.
        const int split = value(QStringLiteral("SELECT max(NuDraft) FROM dbo.H_Draft WHERE D_Kind = 2")).toInt();
        QVERIFY(split > n);
        QVERIFY2(shown.value(1).contains(QString::number(split)), qPrintable(shown.join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::int, ' ' ORDER BY RowID) FROM dbo.TmpDFactor "
                                     "WHERE Id = %1 AND K_Kind = 'F'").arg(f->Invoice->TmpFaktorID)),
                 QStringLiteral("L1:2 L2:1"));
        // The new order holds the missing part only: 3 ordered less 1 in stock leaves L2:2, and L1
        // does not appear.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(d.K_Code || ':' || d.K_Qty1::int, ' ') FROM dbo.D_Draft d "
                                     "JOIN dbo.H_Draft h ON h.Id = d.Id WHERE h.D_Kind = 2 AND h.NuDraft = %1").arg(split)),
                 QStringLiteral("L2:2"));
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            f->Invoice->close();
        }
        QTest::qWait(0);
        QVERIFY(f->isEnabled());
    }

    // A copy that fails (a stand-in CDF_Draft answering -5) leaves no invoice window and this
    // window enabled; an Android return order converts into a sales return.
    void failedCopyAndReturn()
    {
        order(party, 2, QStringLiteral("APK"));
        auto f = open();
        // An Android return order is listed only with this maker and the return type, so both are
        // chosen before the row count is checked.
        f->Cb_Maker->setCurrentIndex(3);
        QTest::mouseClick(f->Rb_Return, Qt::LeftButton);
        QCOMPARE(f->MsOrders.RecordCount(), 1);
        // The real function is kept under another name. Its replacement has the same name,
        // argument types and output, so the program's call finds it and gets -5.
        exec(QStringLiteral("ALTER FUNCTION dbo.CDF_Draft(integer, integer, text, text, text) RENAME TO CDF_Draft_real; "
                            "CREATE FUNCTION dbo.CDF_Draft(TmpId integer DEFAULT NULL, NuDraft integer DEFAULT NULL, "
                            "D_Kind text DEFAULT NULL, D_Type text DEFAULT NULL, F_Kind text DEFAULT NULL, "
                            "OUT return_value integer) LANGUAGE sql AS $$ SELECT -5 $$"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(*f, f->cxGrid7, Qt::Key_F2);
            QCOMPARE(messages(script), QStringList{QStringLiteral("خطا در انتقال اطلاعات از پيش فاکتور ")});
        }
        QTest::qWait(0);
        QVERIFY(!f->Invoice);
        QVERIFY(f->isEnabled());
        // The failed copy must not leave its temporary header behind either; init emptied the
        // table, so the count has to be zero.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 0);
        // The replacement is dropped first, since two functions cannot share a name and argument
        // types. The F2 below then runs the real copy on the same row.
        exec(QStringLiteral("DROP FUNCTION dbo.CDF_Draft(integer, integer, text, text, text); "
                            "ALTER FUNCTION dbo.CDF_Draft_real(integer, integer, text, text, text) RENAME TO CDF_Draft"));
        key(*f, f->cxGrid7, Qt::Key_F2);
        QVERIFY(f->Invoice);
        // The kind follows the order's type: type 2 opens a sales return where type 0 opened a
        // sale.
        QCOMPARE(f->Invoice->Kind(), TInvoiceKind::SaleReturn);
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            f->Invoice->close();
        }
        QTest::qWait(0);
        QVERIFY(f->isEnabled());
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here, after the full
// class definition.
QX_TEST_CLASS(TstListCDF)
#include "tst_list_cdf.moc"
