// The fixed-asset window as a user drives it: the create dialog's checks in their order
// with the proposed declining rate; a purchase with its seller, into a new voucher or into
// the voucher asked for (also when that question is cancelled, with each value of the
// own-voucher option); an asset already owned refused while the opening voucher is final;
// deleting; depreciating one asset (today accepted, tomorrow refused, an asset not due)
// and all assets (a date after the year refused); a sale, the operations it then refuses
// and its undoing; the operations report's running sums and the undoing of its last
// depreciation.

#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/UTarafHesab.h"
#include "ledger/UAssets.h"
#include "ledger/UAssetsAction.h"
#include "ledger/UAssets_NE.h"
#include "ledger/UFindSanad.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "core/UFast.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UShareForm.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using namespace qxtest;

namespace {

// Test dates are offsets from the current day, so the cases hold whatever day they run: solar(-30)
// is thirty days ago and solar(1) is tomorrow, both as Persian date text, the form the date boxes
// and the date question take.
QString solar(int daysFromToday) { return DateToFarsiStr(sys::Clock::Today().addDays(daysFromToday)); }

// Fills a purchase: name, seller, amount, salvage, life; then `change` alters it.
void fillPurchase(TFAssets_NE& d, double amount = 1000000, double salvage = 100000, const QString& years = QStringLiteral("5"))
{
    d.E_NAME->setText(QStringLiteral("دستگاه تراش"));
    // The seller's code is put straight into the label instead of going through the picker, so a
    // purchase filled here leaves pickerCalls at 0.
    d.L_KOD_FOROSHANDE->setText(kPayable);
    d.L_NAME_FOROSHANDE->setText(QStringLiteral("فروشنده"));
    d.C_KHARID->SetValue(Currency::FromDouble(amount));
    d.C_ASGHAT->SetValue(Currency::FromDouble(salvage));
    d.E_OMR->setText(years);
}

// Chooses the open voucher numbered `number` in the finder.
DialogScript::Action chooseVoucher(int number)
{
    // The action runs later, when the dialog opens, so the number is captured by value. The cast
    // to a reference throws if another dialog turns up at that step.
    return [number](QDialog& d) {
        auto& f = dynamic_cast<TFFindSanad&>(d);
        QCOMPARE(f.PageName().toLower(), QStringLiteral("find_open_sanad"));
        QVERIFY(f.Ms_Find_Open.Locate(u"M_Num", number));
        f.SelectOpen();
    };
}

} // namespace

// The slots share one company world and one logged-in user, while init() empties assets,
// operations and vouchers before each data row. That is why the first asset created through the
// window gets code 50000 and the first voucher number 1. A window call blocks while its dialogs
// are open, so each test queues the answers in a DialogScript first, in the order the dialogs will
// appear, then makes the call, and afterwards checks the texts seen and the rows written.
class TstAssetScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    // Counts the openings of the counter-party picker within one test or data row; init() sets it
    // back to 0.
    int pickerCalls = 0;
    // The picker that was installed before this class replaced it, put back in cleanupTestCase().
    TSelectTarafHesabFn keptPicker;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    // An asset bought and booked by the procedure (cost 1,000,000, salvage 100,000, five
    // years), in use since `beginDaysAgo` days.
    void asset(const QString& code, int beginDaysAgo, bool depreciable = true)
    {
        // The flag in place of %3 is inverted: a depreciable asset passes false. The name built
        // from the code is relied on elsewhere: keyErrors() collides with it and printTemplates()
        // expects it on paper. Purchase and start of use both take the same day, so beginDaysAgo
        // is also the number of days to depreciate.
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Asset('%1', 'دارایی %1', NULL, current_date - %2, current_date, 1000000, 1000000, "
                                     "false, %3, NULL, 100000, 5, current_date - %2, NULL, NULL, NULL, NULL, '%4', 1, true, 0)")
                          .arg(code)
                          .arg(beginDaysAgo)
                          .arg(depreciable ? QStringLiteral("false") : QStringLiteral("true"), kPayable)),
                 QStringLiteral("1"));
    }
    void locate(TFAssets& f, const QString& code)
    {
        // The list is reopened before the search because the tests write assets by SQL behind the
        // window's back; a list loaded earlier would not hold them.
        f.OpenList();
        QVERIFY(f.MsAssets.Locate(u"A_Code", code));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("assetscreens"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Assets"});
        RegisterShareScreens();  // the voucher-number choice
        // The year runs from 200 days ago to 100 days ahead. The tests lean on these margins: a
        // date 300 days back lies before the year, while tomorrow is still inside it and can only
        // be refused for being in the future.
        w->dm0.ThisYearIsActive = true;
        w->dm0.BeginYearDate = sys::Clock::Today().addDays(-200).startOfDay();
        w->dm0.EndYearDate = sys::Clock::Today().addDays(100).startOfDay();
        // The peer is a global hook, so the present one is kept before it is overwritten on the
        // next line.
        keptPicker = SelectTarafHesabPeer();
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            ++pickerCalls;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Dem_AccCode = kCash;
            v.TH_Name = QStringLiteral("خريدار");
            return v;
        };
    }
    void cleanupTestCase()
    {
        // The stub captures this object, so it must be taken out of the global hook before the
        // object goes away.
        SelectTarafHesabPeer() = keptPicker;
        w.reset();
    }
    void init()
    {
        // Vouchers are made non-final first, because a test that stops halfway can leave Fiexd
        // true. The rows that hang on an asset go before the asset itself. The accounts are
        // deleted through the RETURNING list of Asset_Acc, since once that table is empty nothing
        // here tells which accounts belonged to assets.
        co().ExecSQL(QStringLiteral(
            "UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.Sanad; DELETE FROM dbo.Assets_Detail;"
            "DELETE FROM dbo.Assets_Action; UPDATE dbo.Assets SET A_LinkId = NULL;"
            "WITH a AS (DELETE FROM dbo.Asset_Acc RETURNING Acc_Code) DELETE FROM dbo.Accounting_Code WHERE Acc_Code IN (SELECT Acc_Code FROM a);"
            "DELETE FROM dbo.Assets;"));
        EmptyVoucherStore(co());
        pickerCalls = 0;
    }

    // The dialog's checks, each the first failure of an otherwise valid entry.
    void dialogChecks_data()
    {
        // A row names the kind of entry (0 a purchase, 1 an asset already owned), the one
        // alteration made to a valid entry, and the message expected. An empty message means the
        // entry must pass.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid purchase") << 0 << "" << "";
        QTest::newRow("start of use before the year") << 0 << "begin" << "تاريخ شروع بهره برداري نمي توان قبل از تاريخ شروع سال مالي باشد";
        QTest::newRow("no name") << 0 << "name" << "نام دارائي را وارد کنيد؟";
        QTest::newRow("no seller") << 0 << "seller" << "فروشنده اين دارايي را انتخاب کنيد";
        QTest::newRow("no amount") << 0 << "amount" << "مبلغ خريد دارايي ثابت را وارد نماييد";
        QTest::newRow("start of use before the purchase") << 0 << "bought"
                                                          << "تاريخ بهره برداري از دارايي شما نمي توان قبل از تاريخ خريد دارايي باشد!";
        QTest::newRow("declining without a rate") << 0 << "norate" << "درصد استهلاک اين دارائي را وارد کنيد";
        QTest::newRow("rate above 100") << 0 << "rate101" << "مقدار مابين 0 تا 100 درصد باشد";
        // Zero is a valid rate while an empty box is not, so the check has to tell "0" from no
        // text.
        QTest::newRow("rate 0") << 0 << "rate0" << "";
        QTest::newRow("no life") << 0 << "nolife" << "عمر مفيد اين دارائي را وارد کنيد";
        QTest::newRow("life 0") << 0 << "life0" << "عمر مفيد بايد مابين صفر و 100 باشد";
        QTest::newRow("salvage equal to cost") << 0 << "antique" << "ببخشيد! عتيقه جات جزو دارايي ثابت حساب نميشن";
        // Zero salvage passes; together with the row before it this fixes the accepted range as 0
        // up to, but not including, the cost.
        QTest::newRow("salvage 0") << 0 << "salvage0" << "";
        QTest::newRow("already owned, bought today") << 1 << "today" << "تاريخ  خريد بايد قبل از امروز باشد";
        // The alteration sets the present value to 1,000,001 against a cost of 1,000,000, one rial
        // over the limit.
        QTest::newRow("already owned, book above cost") << 1 << "above" << "نمي توان ارزش فعلي بيشتر از بهاي تمام شده هنگام خريد باشد";
        QTest::newRow("already owned, salvage equal to book value") << 1 << "antique" << "ببخشيد! عتيقه جات جزو دارايي ثابت حساب نميشن";
        QTest::newRow("already owned, valid") << 1 << "" << "";
    }
    void dialogChecks()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        QFETCH(QString, message);
        TFAssets_NE d(kind);
        d.SetDefaults();
        if (kind == 0) {
            fillPurchase(d);
        } else {
            d.E_NAME->setText(QStringLiteral("ساختمان"));
            d.C_H_KHARID->SetValue(Currency::FromRials(1000000));
            d.C_ARZESH->SetValue(Currency::FromRials(600000));
            d.C_ASGHAT->SetValue(Currency::FromRials(100000));
            d.E_OMR->setText(QStringLiteral("10"));
            // The accumulated depreciation is not entered but worked out by the dialog from the
            // two amounts: 1,000,000 - 600,000 = 400,000.
            QCOMPARE(d.C_ASTEHLAK->Value(), Currency::FromRials(400000));
        }
        // One field is altered per row, so the first check to fail is the one the row names. For
        // "antique" the salvage is set equal to the cost of a purchase, but to the present value
        // of an owned asset, because that is the figure each kind is measured against.
        if (change == u"begin")
            d.ED_BAHREVARY->SetDate(solar(-300));
        else if (change == u"name")
            d.E_NAME->clear();
        else if (change == u"seller")
            d.L_KOD_FOROSHANDE->clear();
        else if (change == u"amount")
            d.C_KHARID->SetValue(Currency());
        else if (change == u"bought")
            d.ED_KHARID_KHARID->SetDate(solar(1));
        else if (change.startsWith(u"rate") || change == u"norate") {
            // The method is switched before the text is set, so the row's own text replaces a rate
            // that the switch may have proposed from the amounts already filled in. "norate" ends
            // with an empty box.
            d.R_B_NOZOLY->setChecked(true);
            d.E_DARSAD->setText(change == u"rate101" ? QStringLiteral("101") : change == u"rate0" ? QStringLiteral("0") : QString());
        } else if (change == u"nolife")
            d.E_OMR->clear();
        else if (change == u"life0")
            d.E_OMR->setText(QStringLiteral("0"));
        else if (change == u"antique")
            d.C_ASGHAT->SetValue(kind == 0 ? d.C_KHARID->Value() : d.C_ARZESH->Value());
        else if (change == u"salvage0")
            d.C_ASGHAT->SetValue(Currency());
        else if (change == u"today")
            d.ED_KHARID_SABT->SetDate(solar(0));
        else if (change == u"above")
            d.C_ARZESH->SetValue(Currency::FromRials(1000001));
        DialogScript script;
        // An answer is queued only where a message is expected; for a valid entry the script stays
        // empty and its last text must be empty too.
        if (!message.isEmpty())
            script.Answer(mrOk);
        QCOMPARE(d.Validate(), message.isEmpty());
        QCOMPARE(script.LastText(), message);
        // A start of use before the year is not merely refused: the box is set to the first day of
        // the year.
        if (change == u"begin")
            QCOMPARE(d.ED_BAHREVARY->Date(), DateToFarsiStr(w->dm0.BeginYearDate.date()));
        // A rate out of range is wiped from the box, so the user starts from an empty field; the
        // next check asks the same of a life of 0.
        if (change == u"rate101")
            QCOMPARE(d.E_DARSAD->text(), QString());
        if (change == u"life0")
            QCOMPARE(d.E_OMR->text(), QString());
        // Without a seller the picker opens at once.
        QCOMPARE(pickerCalls, change == u"seller" ? 1 : 0);
    }

    // The proposed declining rate: (1 - (salvage / cost)^(1 / life)) * 100, whole.
    void proposedRate()
    {
        // Salvage over cost is 0.1, its fifth root is about 0.631, and (1 - 0.631) * 100 = 36.9.
        // The expected 37 shows that the rate is rounded, not cut off.
        QCOMPARE(ProposedDecliningRate(1000000, 100000, 5), std::optional<int>(37));
        // With salvage 0 the formula would give 100 percent whatever the life, so no rate is
        // proposed.
        QCOMPARE(ProposedDecliningRate(1000000, 0, 5), std::nullopt);
        TFAssets_NE d(0);
        d.SetDefaults();
        // The declining method is chosen while the amounts are still missing, so the 37 can only
        // appear if the proposal follows the boxes as they are filled.
        d.R_B_NOZOLY->setChecked(true);
        fillPurchase(d);
        QCOMPARE(d.E_DARSAD->text(), QStringLiteral("37"));
        // Straight-line: the rate box is off and nothing is proposed.
        TFAssets_NE s(0);
        s.SetDefaults();
        // The same amounts as above, which would give 37 under the declining method, must leave
        // the box empty here.
        fillPurchase(s);
        QVERIFY(!s.E_DARSAD->isEnabled());
        QCOMPARE(s.E_DARSAD->text(), QString());
        // Not depreciable: the method, the life and the rate are off.
        s.R_NOE->SetItemIndex(1);
        QVERIFY(!s.E_OMR->isEnabled() && !s.R_B_MOSTAGHIM->isEnabled());
    }

    // A purchase through the window: the proposed code, the seller, the voucher it books
    // into (new, asked for, the question cancelled with each own-voucher option).
    void purchasing_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("answer");   // the voucher number typed, or "cancel"
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("voucher");
        // The test books vouchers 1 and 2 beforehand, so 3 stands for a newly made voucher, 2 for
        // the last open one and 1 for a voucher that is reached only by asking for it.
        QTest::newRow("new voucher") << false << "" << "true" << 3;
        QTest::newRow("voucher asked for") << true << "1" << "true" << 1;
        QTest::newRow("question cancelled, own voucher") << true << "cancel" << "true" << 3;
        QTest::newRow("question cancelled, last open voucher") << true << "cancel" << "false" << 2;
    }
    void purchasing()
    {
        QFETCH(bool, ask);
        QFETCH(QString, answer);
        QFETCH(QString, option);
        QFETCH(int, voucher);
        // The option decides what a cancelled question leads to: with true the purchase gets a
        // voucher of its own, with false it goes into the last open one. The text is placed in the
        // SQL as it stands, so it must be a boolean literal.
        co().ExecSQL(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = %1").arg(option));
        Voucher(co(), 1);
        Voucher(co(), 2);
        TFAssets f;
        DialogScript script;
        QString code;
        // This step runs while CreateDaraey() is waiting on the dialog, further down. The proposed
        // code is copied out because the dialog is out of reach once that call returns.
        script.Do([&](QDialog& d) {
            auto& dlg = dynamic_cast<TFAssets_NE&>(d);
            code = dlg.L_KOD->text();
            QCOMPARE(dlg.windowTitle(), QStringLiteral("تعريف دارايي ثابت"));
            QCOMPARE(dlg.PAGE_ASLY->currentWidget(), dlg.TAB_KHARID);
            dlg.E_NAME->setText(QStringLiteral("دستگاه تراش"));
            dlg.C_KHARID->SetValue(Currency::FromRials(1000000));
            dlg.C_ASGHAT->SetValue(Currency::FromRials(100000));
            dlg.E_OMR->setText(QStringLiteral("5"));
            // The seller comes from the stub here, not from fillPurchase(), so the cash account is
            // the one to look for in the vouchers afterwards.
            dlg.ChooseSeller();
            dlg.Confirm();
        });
        if (ask) {
            if (answer == u"cancel") {
                // Cancelling the number question does not cancel the purchase: the success message
                // is still expected after it.
                script.Answer(mrCancel);
            } else {
                // A typed number takes two steps: the number form itself, then a question that has
                // to be answered with yes.
                script.Do([answer](QDialog& d) {
                    auto& s = dynamic_cast<TFShareForm&>(d);
                    QCOMPARE(s.windowTitle(), QStringLiteral("انتخاب شماره سند"));
                    s.CxNuSanad->setText(answer);
                    s.B_GetSanadOkClick();
                });
                script.Answer(mrYes);
            }
        }
        script.Answer(mrOk);
        f.CreateDaraey(0, ask);
        // An empty list means no dialog appeared beyond the scripted ones; with ask false this
        // also proves that the voucher question was not put.
        QCOMPARE(script.Unexpected(), QStringList());
        QCOMPARE(code, QStringLiteral("50000"));
        QCOMPARE(script.LastText(), QStringLiteral("دارائي جديد به درستي ايجاد شد"));
        QCOMPARE(f.CurrentKey(), QStringLiteral("50000"));
        // The voucher numbers are gathered into one string, so a purchase whose cash lines were
        // spread over two vouchers would show both and fail.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT h.M_Num || ' ' || s.Acc_Code, ',') FROM dbo.Sanad s JOIN dbo.HeadS h "
                                     "ON h.A_Num = s.Num WHERE s.Acc_Code = '%1'")
                          .arg(kCash)),
                 QStringLiteral("%1 %2").arg(voucher).arg(kCash));
        // The life is typed in years but stored in days: 5 * 365 = 1,825.
        QCOMPARE(text(QStringLiteral("SELECT A_PriceKH::numeric(19, 0) || ' ' || A_OmrMofid_Day FROM dbo.Assets")), QStringLiteral("1000000 1825"));
    }

    // A key broken on the way in (another user's asset of the same code or name written
    // between the procedure's own tests and its insert) reads as the key's message.
    void keyErrors()
    {
        asset(QStringLiteral("50000"), 10);
        // A copy of the real operation is changed to a plain INSERT. The procedure would refuse
        // the duplicate by its own tests first, and the broken key would not be reached.
        TOperation op = kNewAsset;
        op.procedure.clear();
        op.readBack = {};
        op.statement = QStringLiteral("INSERT INTO dbo.Assets (A_Code, A_Name) VALUES (:A_Code, :A_Name)");
        op.args = {"A_Code", "A_Name"};
        DialogScript script;
        script.Answer(mrOk).Answer(mrOk);
        RunOperation(op, {{QStringLiteral("A_Code"), QStringLiteral("50000")}, {QStringLiteral("A_Name"), QStringLiteral("دیگر")}}, QStringLiteral("t"));
        // The code is new here, so only the name can collide. It is written with the Arabic yeh
        // while asset() wrote the Persian one; the two spellings have to count as the same name
        // for this message to come.
        RunOperation(op, {{QStringLiteral("A_Code"), QStringLiteral("50001")}, {QStringLiteral("A_Name"), QStringLiteral("دارايي 50000")}},
                     QStringLiteral("t"));
        QCOMPARE(script.Texts(), (QStringList{"کد دارائي نمي توان تکراري باشد", "نام دارائي نمي توان تکراري باشد"}));
    }

    // An asset already owned is refused while the opening voucher is final; deleting
    // shows the procedure's refusals and its success.
    void openingAndDeleting()
    {
        // The opening voucher is the header with A_Num -1. It has to exist before it can be made
        // final.
        co().ExecSQL(QStringLiteral("SELECT dbo._OpeningVoucher(); UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        TFAssets f;
        DialogScript script;
        script.Answer(mrOk);
        f.CreateDaraey(1, false);
        // The whole list of texts is compared, not just the last, so the entry dialog must not
        // have opened before the refusal.
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("سند افتتاحيه شما صادر شده است . \rبراي ثبت دارائي بايد سند افتتاحيه به حالت غير قطعي قرار گيرد")}));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));

        asset(QStringLiteral("50000"), 10);
        // One depreciation is booked so that the asset has a history, which is the first reason
        // for refusing to delete it.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Sabte_Assets_Estehlak(0, NULL, '50000', current_date)")), QStringLiteral("10"));
        locate(f, QStringLiteral("50000"));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.DeleteRecord();
        QCOMPARE(script.LastText(), QStringLiteral("دارائي مورد نظر داراي کارکرد مي باشد!"));
        // The depreciation is taken back by hand to get past that first refusal. Its voucher lines
        // go first, because they are found through the LinkId of the detail rows; the book value
        // then returns to the cost, as nothing has been written off any more.
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad WHERE Act_Code IN (SELECT LinkId FROM dbo.Assets_Detail);"
                                    "DELETE FROM dbo.Assets_Detail; UPDATE dbo.Assets SET A_Arzesh_Now = A_PriceKH"));
        // With the history gone, the next obstacle is the voucher that holds the asset's purchase,
        // now final.
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.DeleteRecord();
        QVERIFY(script.LastText().startsWith(QStringLiteral("سندي که ثبت ارزش دارايي در آن وارد شده در حالت قطعي وجود دارد")));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.DeleteRecord();
        QCOMPARE(script.LastText(), QStringLiteral("دارائي مورد نظر به درستي حذف شد!"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Assets")), QStringLiteral("0"));
    }

    // Depreciation of one asset: today accepted into the voucher chosen, tomorrow refused,
    // an asset put to use yesterday not due.
    void depreciatingOne()
    {
        asset(QStringLiteral("50000"), 93);
        // One day of use would come to 900,000 / 1,825 = 493 rials, so the later refusal of this
        // asset does not come from an amount that rounds to nothing.
        asset(QStringLiteral("50001"), 1);
        TFAssets f;
        locate(f, QStringLiteral("50000"));
        DialogScript script;
        // No step for the voucher finder is queued: a future date has to be refused before a
        // voucher is asked for.
        script.Answer(mrYes).Input(solar(1)).Answer(mrOk);
        f.CalcEstehlakOne();
        QCOMPARE(script.LastText(), QStringLiteral("تاريخ مورد نظر نمي توان بزرگتر از تاريخ روز جاري باشد"));
        // Cancelling the voucher finder posts nothing.
        script.Clear();
        script.Answer(mrYes).Input(solar(0)).Reject();
        f.CalcEstehlakOne();
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Assets_Detail")), QStringLiteral("0"));
        script.Clear();
        // Voucher 1 is not made by this test; it comes from booking the purchases in asset().
        script.Answer(mrYes).Input(solar(0)).Do(chooseVoucher(1)).Answer(mrOk);
        f.CalcEstehlakOne();
        QCOMPARE(script.LastText(), QStringLiteral("سند استهلاك براي دارايي مورد نظر به درستي صادر شد\r\nشماره سند حاوي اطلاعات ثبت "
                                                   "استهلاك دارايي : 1"));
        // 900,000 * 93 / 1,825 = 45,863.01.
        QCOMPARE(text(QStringLiteral("SELECT Price_Astehlak::numeric(19, 0) FROM dbo.Assets_Detail")), QStringLiteral("45863"));
        // 1,000,000 - 45,863 = 954,137. The list is not reopened in between, so the window has to
        // refresh the figure itself after posting.
        QCOMPARE(f.L_ArzeshNow->text(), CurrToGroupedStr(Currency::FromRials(954137)));
        locate(f, QStringLiteral("50001"));
        script.Clear();
        script.Answer(mrYes).Input(solar(0)).Answer(mrOk);
        f.CalcEstehlakOne();
        QCOMPARE(script.LastText(), QStringLiteral("دارايي مورد نظر داراي هيچ استهلاكي براي ثبت نيست"));
        // A date after the year's last day is refused, also for all assets.
        Kept<QDateTime> end{w->dm0.EndYearDate};
        // The year is made to end ten days ago and the date typed is five days ago: past the
        // year's end but not in the future, so the check against today cannot be the one that
        // answers. The kept value returns when the test ends, as later tests need the longer year.
        w->dm0.EndYearDate = sys::Clock::Today().addDays(-10).startOfDay();
        for (auto run : {&TFAssets::CalcEstehlakOne, &TFAssets::CalcEstehlakAll}) {
            script.Clear();
            script.Answer(mrYes).Input(solar(-5)).Answer(mrOk);
            (f.*run)();
            QCOMPARE(script.LastText(), QStringLiteral("تاريخ مورد نظر نميتوان بزرگتر از تاريخ پايان سال مالي باشد"));
        }
    }

    // An asset put to use a month ago: the start-of-use date a person types is stored and
    // depreciated from; the voucher finder of its operations never lists the opening voucher,
    // also to a user who sees the special vouchers.
    void startOfUseTypedAndNoOpeningVoucher()
    {
        // The right is global, so it is kept and restored at the end of the test.
        Kept<bool> special(UserAccess.FGM_ViewSpecialSanad);
        UserAccess.FGM_ViewSpecialSanad = true;
        co().ExecSQL(QStringLiteral("SELECT dbo._OpeningVoucher()"));
        const QString opening = text(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1"));
        // A second voucher gets the number after the opening one, so the finder has something to
        // list and an empty list cannot pass for a correct one.
        Voucher(co(), opening.toInt() + 1, sys::Clock::Today().toString(Qt::ISODate));
        TFAssets f;
        f.show();
        DialogScript script;
        script.Do([](QDialog& d) {
                  auto& dlg = dynamic_cast<TFAssets_NE&>(d);
                  fillPurchase(dlg);
                  // The purchase is moved back to the same day, since a start of use before the
                  // purchase would be refused.
                  dlg.ED_KHARID_KHARID->SetDate(solar(-30));
                  QVERIFY(dlg.ED_BAHREVARY->isEnabled() && !dlg.ED_BAHREVARY->isReadOnly());
                  // Real mouse and key events are used instead of SetDate(), to prove that a
                  // person can edit the box. Selecting everything first makes the typed date
                  // replace the default.
                  QTest::mouseClick(dlg.ED_BAHREVARY, Qt::LeftButton);
                  dlg.ED_BAHREVARY->selectAll();
                  QTest::keyClicks(dlg.ED_BAHREVARY, solar(-30));
                  // The shortcut is sent while the cursor is still in the date box, so the dialog
                  // has to take over the typed date without the box losing focus first.
                  QTest::keyClick(dlg.ED_BAHREVARY, Qt::Key_S, Qt::ControlModifier);
              })
            .Answer(mrOk);
        f.CreateDaraey(0, false);
        QCOMPARE(script.Unexpected(), QStringList());
        QCOMPARE(script.LastText(), QStringLiteral("دارائي جديد به درستي ايجاد شد"));
        QCOMPARE(text(QStringLiteral("SELECT (current_date - A_BeginWork_Date::date) FROM dbo.Assets")), QStringLiteral("30"));
        // Put aside: the finder lists the year's voucher, not the opening one.
        locate(f, QStringLiteral("50000"));
        QStringList listed;
        script.Clear();
        script.Do([](QDialog& d) { dynamic_cast<TFAssetsAction&>(d).Confirm(); })
            .Do([&listed](QDialog& d) {
                auto& finder = dynamic_cast<TFFindSanad&>(d);
                // The whole finder is walked, so a listed opening voucher would show up at
                // whatever position it had.
                for (finder.Ms_Find_Open.First(); !finder.Ms_Find_Open.Eof(); finder.Ms_Find_Open.Next())
                    listed << finder.Ms_Find_Open.FieldByName(u"M_Num").AsString();
                d.reject();
            });
        f.AssetAction(2);
        QCOMPARE(listed, QStringList{QString::number(opening.toInt() + 1)});
        // Leaving the finder calls the operation off: the asset keeps status 1, in use.
        QCOMPARE(text(QStringLiteral("SELECT A_Status FROM dbo.Assets")), QStringLiteral("1"));
    }

    // Depreciation of all assets leaves an asset that is not due alone.
    void depreciatingAll()
    {
        // Only the first of the three is due: the second has been in use for a single day, and the
        // third is as old as the first but marked as not depreciable.
        asset(QStringLiteral("50000"), 93);
        asset(QStringLiteral("50001"), 1);
        asset(QStringLiteral("50002"), 93, false);
        Voucher(co(), 2, sys::Clock::Today().toString(Qt::ISODate));
        TFAssets f;
        // The list stands on an asset that is not due, so the run must not depend on the selected
        // row.
        locate(f, QStringLiteral("50001"));
        DialogScript script;
        script.Answer(mrYes).Input(solar(0)).Do(chooseVoucher(2)).Answer(mrOk);
        f.CalcEstehlakAll();
        QVERIFY(script.LastText().endsWith(QStringLiteral(" : 2")));
        QCOMPARE(script.Unexpected(), QStringList());
        // Every detail row would appear in this string, so it also shows that the other two assets
        // got none.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Code || ' ' || Price_Astehlak::numeric(19, 0), ', ') FROM dbo.Assets_Detail")),
                 QStringLiteral("50000 45863"));
    }

    // A sale through the operation dialog; the sold asset refuses every operation until
    // its last operation is undone.
    void sellingAndUndoing()
    {
        asset(QStringLiteral("50000"), 93);
        // Depreciating up to today first gives the sale dialog its figures: 45,863 accumulated and
        // 954,137 left.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Sabte_Assets_Estehlak(0, NULL, '50000', current_date)")), QStringLiteral("10"));
        TFAssets f;
        locate(f, QStringLiteral("50000"));
        DialogScript script;
        QStringList seen;
        // Confirm() is called three times in one visit, each call getting one check further. The
        // two refusals raise their messages while this step is still running, and the first two
        // queued answers close them.
        script.Do([&](QDialog& d) {
                  auto& a = dynamic_cast<TFAssetsAction&>(d);
                  seen = {a.Label1->text(), a.Label3->text(), a.dxButton2->text(), a.cxPriceKH->text(), a.CxArzeshDaftary->text(),
                          a.Cx_EstehlakAnbashte->text()};
                  a.Confirm();  // no price: refused
                  a.cxCurrencyEdit1->SetValue(Currency::FromRials(1000000));
                  // After the refusal the stub supplies the buyer, so the third call goes through
                  // without another entry.
                  a.Confirm();  // no buyer: the picker opens
                  a.Confirm();
              })
            .Answer(mrOk)
            .Answer(mrOk)
            .Do(chooseVoucher(1))
            .Answer(mrOk);
        f.AssetAction(0);
        QCOMPARE(seen, (QStringList{"ثبت مشخصات لازم جهت فروش دارايي", "بهاي فروش", "انتخاب خريدار", CurrToGroupedStr(Currency::FromRials(1000000)),
                                    CurrToGroupedStr(Currency::FromRials(954137)), CurrToGroupedStr(Currency::FromRials(45863))}));
        // The first text belongs to the operation dialog itself; the two refusals follow it.
        QCOMPARE(script.Texts().mid(1, 2), (QStringList{"مبلغ فروش دارايي خود را وارد نماييد", "خريدار دارايي را انتخاب نماييد"}));
        QCOMPARE(script.LastText(), QStringLiteral("سند مربوط به فروش دارايي ثابت به درستي ثبت شد\r\nشماره سند حاوي اطلاعات ثبت فروش دارايي : 1"));
        QCOMPARE(text(QStringLiteral("SELECT A_Status FROM dbo.Assets")), QStringLiteral("4"));
        QCOMPARE(f.L_Status->text(), QStringLiteral("فروخته شده"));
        QVERIFY(!f.B_DelAction->isHidden());
        // Sold: each operation refuses with the status message.
        for (auto run : {std::function<void()>([&] { f.CalcEstehlakOne(); }), std::function<void()>([&] { f.AssetAction(1); }),
                         std::function<void()>([&] { f.AssetAction(2); })}) {
            script.Clear();
            script.Answer(mrOk);
            run();
            // A single text means the status is tested before the confirmation question, the date
            // or the operation dialog.
            QCOMPARE(script.Texts(), (QStringList{"دارايي شما در حالت غير قابل استفاده قرار داشته و نمي توان براي آن عملكرد جديد ثبت نمود"}));
        }
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.DelLastAction();
        QCOMPARE(script.LastText(), QStringLiteral("حذف آخرين عملکرد با موفقيت انجام شد."));
        // Undoing the sale brings the status from 4 back to 1, which opens the asset to new
        // operations; the putting aside below relies on that.
        QCOMPARE(text(QStringLiteral("SELECT A_Status FROM dbo.Assets")), QStringLiteral("1"));
        QCOMPARE(f.L_Status->text(), QStringLiteral("در حال استفاده"));
        // Putting aside asks for no value and no counter-party.
        script.Clear();
        script.Do([](QDialog& d) {
                  auto& a = dynamic_cast<TFAssetsAction&>(d);
                  QVERIFY(a.P_Price->isHidden());
                  a.Confirm();
              })
            .Do(chooseVoucher(1))
            .Answer(mrOk);
        f.AssetAction(2);
        QCOMPARE(script.Unexpected(), QStringList());
        QCOMPARE(text(QStringLiteral("SELECT A_Status FROM dbo.Assets")), QStringLiteral("2"));
    }

    // Editing an asset put to use in an earlier year: only its descriptive fields, its
    // accounts renamed with it; the search box filters the list by name.
    void editingAndSearching()
    {
        // 300 days ago is before the year's start 200 days back, so this asset counts as put to
        // use in an earlier year; the second one, at 10 days, does not.
        asset(QStringLiteral("50000"), 300);
        asset(QStringLiteral("50001"), 10);
        TFAssets f;
        locate(f, QStringLiteral("50000"));
        DialogScript script;
        script.Do([](QDialog& d) {
                  auto& dlg = dynamic_cast<TFAssets_NE&>(d);
                  QCOMPARE(dlg.windowTitle(), QStringLiteral("تغيير مشخصات دارايي ثابت"));
                  QVERIFY(dlg.PAGE_ASLY->isHidden());
                  QVERIFY(!dlg.GB_Estehlak->isEnabled() && !dlg.ED_BAHREVARY->isEnabled());
                  // The blanks around the name are deliberate: the stored name must come out
                  // trimmed.
                  dlg.E_NAME->setText(QStringLiteral(" میز کار "));
                  dlg.E_TAHVIL->setText(QStringLiteral("انبار"));
                  dlg.Confirm();
              })
            .Answer(mrOk);
        f.EditRecord();
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات به درستي اصلاح گرديد"));
        // The label was left empty and must be stored as NULL: an empty string would leave nothing
        // after the last slash instead of the dash.
        QCOMPARE(text(QStringLiteral("SELECT A_Name || '/' || A_User || '/' || coalesce(A_Label, '-') FROM dbo.Assets WHERE A_Code = '50000'")),
                 QStringLiteral("میز کار/انبار/-"));
        // The names of the asset's accounts are reduced to their distinct values, so a single
        // account that kept the old name would show beside the new one.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT btrim(a.Acc_Name), ',') FROM dbo.Asset_Acc x JOIN dbo.Accounting_Code a "
                                     "ON a.Acc_Code = x.Acc_Code WHERE x.A_Code = '50000'")),
                 QStringLiteral("میز کار"));
        f.E_Search->setText(QStringLiteral("میز"));
        // The other asset's name does not contain the typed word, so one row remains; clearing the
        // box must bring both back.
        QCOMPARE(f.MsAssets.RecordCount(), 1);
        f.E_Search->clear();
        QCOMPARE(f.MsAssets.RecordCount(), 2);
    }

    // The report's running sums: 100 and 50 on a cost of 1,000 give 900 and 850; undoing
    // the last depreciation.
    void operationsReport()
    {
        // The rows are written directly, with fixed dates so that the Persian dates can be checked
        // as constants (2024-04-20 is 1403/02/01), and without a LinkId, which the refusal to undo
        // further down depends on.
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Assets (A_Code, A_Name, A_PriceKH, A_Arzesh_Now, A_BeginWork_Date, A_OmrMofid_Day, A_OmrMofid_Mandeh) "
            "VALUES ('50000', 'میز', 1000, 850, '2024-03-20', 365, 300);"
            "INSERT INTO dbo.Assets_Detail (A_Code, Astehlak_Date, Astehlak_Note, Price_Astehlak) VALUES "
            "('50000', '2024-04-20', 'اول', 100), ('50000', '2024-05-21', 'دوم', 50)"));
        TFAssets f;
        locate(f, QStringLiteral("50000"));
        // Turning to the report tab is the only trigger given; the report's rows have to be loaded
        // by that.
        f.PageControl->setCurrentWidget(f.Tb_Report);
        QStringList rows;
        for (f.RepAssets.First(); !f.RepAssets.Eof(); f.RepAssets.Next())
            rows << f.RepAssets.FieldByName(u"SanadDate").AsString() + u' ' + f.RepAssets.FieldByName(u"Estehlak_Price").AsCurrency().ToPlainString() +
                        u' ' + f.RepAssets.FieldByName(u"Estehlak_Anbasht").AsCurrency().ToPlainString() + u' ' +
                        f.RepAssets.FieldByName(u"Estehlak_Mandeh").AsCurrency().ToPlainString();
        // Each row shows date, amount, accumulated and remaining: 100 leaves 1,000 - 100 = 900,
        // then 100 + 50 = 150 leaves 850.
        QCOMPARE(rows, (QStringList{"1403/02/01 100 100 900", "1403/03/01 50 150 850"}));
        f.RepAssets.Last();
        QCOMPARE(f.L_RPriceKH->text(), CurrToGroupedStr(Currency::FromRials(1000)));
        QCOMPARE(f.L_RMandeh->text(), QStringLiteral("300"));
        // Rows written without a link (an earlier year's) cannot be undone here.
        DialogScript script;
        script.Answer(mrYes).Answer(mrOk);
        f.DelLastEstehlak();
        QCOMPARE(script.LastText(), QStringLiteral("سند مربوط به عمليات استهلاک مربوطه در سال مالي جاري ثبت نشده است . امکان حذف وجود ندارد."));
        // Printing without rows.
        f.RepAssets.EmptyTable();
        script.Clear();
        script.Answer(mrOk);
        f.PrintReport();
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
    }

    // The shipped templates of the three print groups, with the asset code the window sets.
    void printTemplates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("list") << "Assets_List" << "MName" << QStringList{"دارایی 50000", "دارایی 50001"};
        // The texts are expected in the order of booking: the depreciation of 45,863 first, then
        // the sale at 1,000,000.
        QTest::newRow("operations") << "Assets_Action" << "MPrice" << QStringList{"45,863", "1,000,000"};
        QTest::newRow("depreciations") << "Assets_Detail" << "MLeft" << QStringList{"954,137"};
    }
    void printTemplates()
    {
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(QStringList, printed);
        asset(QStringLiteral("50000"), 93);
        asset(QStringLiteral("50001"), 10);
        // The depreciation has to come before the sale, because a sold asset takes no further
        // operations.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Sabte_Assets_Estehlak(0, NULL, '50000', current_date)")), QStringLiteral("10"));
        QCOMPARE(text(QStringLiteral("SELECT RETURN_VALUE FROM dbo.Sabte_Assets_Sale('50000', 1000000, '%1', NULL, 0)").arg(kCash)),
                 QStringLiteral("100"));
        SetupReportEngine();
        report::Report r;
        // The template is read from RepSource beside the program, so that folder has to be there
        // when the tests run. On failure the loader's own error is shown.
        QVERIFY2(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/%1.fr3").arg(file))), qPrintable(r.LastError()));
        r.SetConnection(&co());
        // The two reports on a single asset take its code as a parameter, as the window would set
        // it; the list covers all assets and gets none.
        if (file != u"Assets_List")
            r.Params(QStringLiteral("Ms_Assets")).ByName(QStringLiteral("Assets_Code")).SetAsString(QStringLiteral("50000"));
        QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
        QStringList seen;
        // Only the first page is read, and only the items with the row's name, in page order;
        // headings and other columns do not matter to the comparison.
        for (const report::PreparedItem& i : r.Prepared().pages.first().items)
            if (i.name == item)
                seen << i.text;
        QCOMPARE(seen, printed);
    }

    // Each operation asks for its own right: with only viewing and the report, the
    // operations refuse with the operation refusal and write nothing; new, edit and delete
    // are off.
    void rightsRefused()
    {
        asset(QStringLiteral("50000"), 93);
        // Viewing is needed to open the list and the report right for the check at the end; the
        // rights to operate are left out.
        w->LoggedIn(QStringLiteral("5002"), {"F_Assets.A_View", "F_Assets.A_RepKarkerd"});
        TFAssets f;
        locate(f, QStringLiteral("50000"));
        QVERIFY(!f.B_New->isEnabled() && !f.B_Edit->isEnabled() && !f.B_Delete->isEnabled());
        DialogScript script;
        for (auto run : {std::function<void()>([&] { f.CalcEstehlakOne(); }), std::function<void()>([&] { f.CalcEstehlakAll(); }),
                         std::function<void()>([&] { f.AssetAction(0); }), std::function<void()>([&] { f.AssetAction(1); }),
                         std::function<void()>([&] { f.AssetAction(2); }), std::function<void()>([&] { f.CreateDaraey(0, false); })}) {
            script.Clear();
            script.Answer(mrOk);
            run();
            // The refusal must be the only text, so the right is tested before any question, date
            // or entry dialog.
            QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        }
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Assets_Detail")), QStringLiteral("0"));
        f.PageControl->setCurrentWidget(f.Tb_Report);
        // The report tab still follows the selected asset, so the missing rights do not spill over
        // onto the report.
        QCOMPARE(f.L_RCode->text(), QStringLiteral("50000"));
        // init() does not log in again, so the full user is put back here for whatever runs next.
        w->LoggedIn(QStringLiteral("5001"), {"F_Assets"});
    }
};

QX_TEST_CLASS(TstAssetScreens)
#include "tst_asset_screens.moc"
