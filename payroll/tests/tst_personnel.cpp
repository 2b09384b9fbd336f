// The personnel record dialog and New_Personnel;1 / del_personnel;1: the dialog's checks in
// their order (dates against today, a phone or a mobile, an inactive member's end date), the
// reactivation with Yes and with No, the first code and the next, the procedure's statuses
// and key errors with their messages, the template's code passed on and its accounts
// shared, the base salary hidden by the business kind with the Enter chain around it, and
// the rights the server checks.

#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTemplateParty.h"
#include "payroll/UPersonnel_NE.h"
#include "core/UFormRegistry.h"
#include "core/UPersonnelPeer.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>

namespace {

// Every "today" in these tests comes from this moment. The cases for tomorrow use 1405/02/21, and
// the reactivation answered with No expects "2026-05-10 14:30:00", so a change here has to be
// carried into those values too.
const QDateTime kNow(QDate(2026, 5, 10), QTime(14, 30, 0));   // 1405/02/20

// A dialog for a new member that passes every check.
void fillValid(TFPersonnel_NE& d)
{
    // PrepareNew goes first because it lays down the defaults: start date today, "active" ticked,
    // end date disabled. The lines after it add only what a new record still lacks, and a test
    // then spoils one of these values at a time.
    d.PrepareNew(true);
    d.txtname->setText(QStringLiteral("حسن رضایی"));
    d.txtBDate->SetDate(QStringLiteral("1370/05/01"));
    d.txttell->setText(QStringLiteral("02188776655"));
    // An LS_ID of the work status list, not a position in it; the same 1001 comes back as the last
    // field of the stored row in newPersonnelCodesAndKeyErrors.
    d.cboLSWork->SetKeyValue(1001);
}

} // namespace

// Qt Test runs the private slots: initTestCase once at the start, init before each test,
// cleanupTestCase at the end. The tests share one company database and one fixed clock, so each
// builds its own members after init has emptied the tables and relies on no other test's rows.
class TstPersonnel : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<int> business{&TInstallation::BusinessKind};

    // Queries for this helper join several columns into one string so that a single comparison
    // covers a whole row. In SQL one null makes the whole joined string null, which is why
    // nullable columns such as P_FWDate are wrapped in coalesce with "-".
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    int count(const QString& sql) { return w->co().ExecScalar(sql).toInt(); }
    // Reads the stored row afresh in the form PrepareEdit takes. SELECT * hands over every column,
    // and the record is filled while the query is still open, since the query ends with this
    // function.
    TRecord memberRow(const QString& code)
    {
        db::Query q(&w->co());
        q.SetSQL(QStringLiteral("SELECT * FROM dbo.Personnel WHERE P_Code = :c"));
        q.ParamByName(u"c").SetAsString(code);
        q.Open();
        return TRecord::FromRow(q);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("personnel"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Personnel"});
        // Without a fixed clock the limits of the date checks would move with the calendar: "born
        // tomorrow" would stop being refused as soon as the real date passed it.
        sys::Clock::SetFixed(kNow);
    }
    void cleanupTestCase()
    {
        sys::Clock::SetReal();
        // A failed check leaves a test at once and skips its own clean-up. The picker function set
        // in theTemplatesCodeIsPassedOn refers to a local variable of that test, so it must not
        // stay installed afterwards.
        PickTemplatePartyPeer() = nullptr;
        w.reset();
    }
    void init()
    {
        // Kind 0 shows the base salary; theBaseSalaryByBusinessKind also switches to 9, so the
        // value is put back before each test.
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        // Rows that refer to others go first: Sanad, whose Num is a HeadS number, before HeadS,
        // and the account links before their parties and members. Only 13-digit accounts are
        // removed, an 8-digit heading plus 5 digits such as 10020001 + 00001, so the three
        // headings stay. AutoCode then names them as parents for new accounts, and numbering
        // starts again at 00001.
        w->co().ExecSQL(QStringLiteral(
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS; DELETE FROM dbo.P_Detail; DELETE FROM dbo.Guys_Acc;"
            "DELETE FROM dbo.Guys; DELETE FROM dbo.Personnel_Acc; DELETE FROM dbo.Personnel;"
            "DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) = 13 AND left(Acc_Code, 8) IN ('10020001', '30010001', '30020001');"
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001', Acc_HoghooghPardakti = '30020001'"));
    }

    // Each check in its order: the first failure's message and focus; the edges pass.
    void theChecksRefuseInTheirOrder()
    {
        // One deviation from a valid dialog and its outcome. An empty message means the check must
        // pass without showing anything; an empty focus means the focused box is not looked at.
        struct Case {
            const char* what;
            std::function<void(TFPersonnel_NE&)> change;
            const char* message;   // empty: passes
            const char* focus;
        };
        // Since fillValid satisfies all checks, the single change in each case decides the result.
        // Limits come in pairs: born today passes and born tomorrow fails; ending on the start day
        // passes and ending a day earlier fails. Clearing the end date matters only once "active"
        // is unticked.
        const QList<Case> cases = {
            {"no name", [](TFPersonnel_NE& d) { d.txtname->setText(QStringLiteral("  ")); }, "نام پرسنل جديد را وارد کنيد؟", "txtname"},
            {"no birth date", [](TFPersonnel_NE& d) { d.txtBDate->clear(); }, "تاريخ تولد پرسنل را وارد کنيد", "txtBDate"},
            {"bad birth date", [](TFPersonnel_NE& d) { d.txtBDate->SetDate(QStringLiteral("1370/13/01")); }, "يک تاريخ منطقي وارد کنيد؟", "txtBDate"},
            {"born tomorrow", [](TFPersonnel_NE& d) { d.txtBDate->SetDate(QStringLiteral("1405/02/21")); },
             "تاريخ تولد نبايد بزرگتر از امروز باشد", "txtBDate"},
            {"born today", [](TFPersonnel_NE& d) { d.txtBDate->SetDate(QStringLiteral("1405/02/20")); }, "", ""},
            {"no phone", [](TFPersonnel_NE& d) { d.txttell->clear(); d.memoaddres->setPlainText(QStringLiteral("تهران")); },
             "تلفني براي دسترسي به پرسنل ثبت نشده است", "txttell"},
            {"mobile only", [](TFPersonnel_NE& d) { d.txttell->clear(); d.txtmob->setText(QStringLiteral("09121234567")); }, "", ""},
            {"no work status", [](TFPersonnel_NE& d) { d.cboLSWork->setCurrentIndex(-1); }, "وضعيت کاري پرسنل را انتخاب نماييد",
             "cboLSWork"},
            {"starts tomorrow", [](TFPersonnel_NE& d) { d.txtEDate->SetDate(QStringLiteral("1405/02/21")); },
             "تاريخ شروع به کار نمي تواند بعد از امروز باشد", "txtEDate"},
            {"active without end", [](TFPersonnel_NE& d) { d.txtFwDate->clear(); }, "", ""},
            {"inactive without end", [](TFPersonnel_NE& d) { d.chbActive->setChecked(false); d.txtFwDate->setEnabled(true); },
             "تاريخ پايان کار پرسنل جديد را وارد کنيد؟", "txtFwDate"},
            {"ends the day it starts", [](TFPersonnel_NE& d) {
                 // Start and end are both 1405/01/15, before today's 1405/02/20, so the start date
                 // check is passed and only the comparison of the two dates is left. Equal dates
                 // are accepted.
                 d.chbActive->setChecked(false);
                 d.txtEDate->SetDate(QStringLiteral("1405/01/15"));
                 d.txtFwDate->SetDate(QStringLiteral("1405/01/15"));
             }, "", ""},
            {"ends a day before", [](TFPersonnel_NE& d) {
                 d.chbActive->setChecked(false);
                 d.txtEDate->SetDate(QStringLiteral("1405/01/15"));
                 // PrepareNew(true) disables the end date, and Qt gives no focus to a disabled
                 // widget. The box is enabled here so that the refusal can put the focus on it;
                 // the passing case above needs no focus.
                 d.txtFwDate->setEnabled(true);
                 d.txtFwDate->SetDate(QStringLiteral("1405/01/14"));
             }, "تاريخ پايان قرارداد نمي توان قبل از تاريخ شروع قرار داد باشد", "txtFwDate"},
        };
        for (const Case& c : cases) {
            // A new dialog for each case keeps a cleared box or a moved focus from reaching the
            // next one.
            TFPersonnel_NE d;
            fillValid(d);
            d.show();
            c.change(d);
            qxtest::DialogScript script;
            // The answer has to be queued before ValidatePersonnel, because the message box waits
            // for it inside that call. An empty C string starts with its zero byte, so *c.message
            // is false for the cases that pass.
            if (*c.message)
                script.Answer(mrOk);
            const bool passed = d.ValidatePersonnel();
            QVERIFY2(passed == !*c.message, c.what);
            QCOMPARE(script.LastText(), QString::fromUtf8(c.message));
            // The dialog's own focusWidget() gives the child that last asked for focus, even when
            // the window is not active, so this does not depend on the window system having
            // activated the dialog.
            if (*c.focus)
                QVERIFY2(d.focusWidget() && d.focusWidget()->objectName() == QLatin1String(c.focus), c.what);
        }
    }

    // The first member is "100001"; the name again is refused, and the dialog's values reach
    // the row; the procedure's own statuses and the accounts' key error have their texts.
    void newPersonnelCodesAndKeyErrors()
    {
        QCOMPARE(NextPersonnelCode(), QStringLiteral("100001"));
        qxtest::DialogScript script;
        TFPersonnel_NE d;
        fillValid(d);
        d.txtfaname->setText(QStringLiteral("علی"));
        // Item 1 is stored as true in P_Sex. The other choice stays on its first item and is
        // stored as false in P_S_Taahol, which gives the "true:false" in the expected row below.
        d.rdbgsex->SetItemIndex(1);
        script.Answer(mrOk);
        QVERIFY(SaveNewPersonnel(d, QStringLiteral("test")).Ok());
        QCOMPARE(script.LastText(), QStringLiteral("پرسنل جديد به درستي ايجاد شد"));
        // The last four fields trace the defaults: start date 1405/02/20 from the fixed clock, "-"
        // for no end date, and 1001 for the work status. The third "true" from the left of the
        // dates is "active", ticked by PrepareNew(true).
        QCOMPARE(text(QStringLiteral("SELECT P_Code || ':' || P_Name || ':' || P_FName || ':' || P_Sex || ':' || P_S_Taahol || ':' "
                                     "|| P_IsActice || ':' || dbo.pdate(P_BDate) || ':' || dbo.pdate(P_EDate) || ':' || "
                                     "coalesce(P_FWDate::text, '-') || ':' || P_LastWorkStatus FROM dbo.Personnel")),
                 QStringLiteral("100001:حسن رضایی:علی:true:false:true:1370/05/01:1405/02/20:-:1001"));
        // In Personnel_Acc the column P_Code holds the heading, not the member's code: 10020001
        // goes with account 1002000100001. The first member gets number 00001 under each of the
        // three headings.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(P_Code || '/' || Acc_Code, ' ' ORDER BY Acc_Code) FROM dbo.Personnel_Acc")),
                 QStringLiteral("10020001/1002000100001 30010001/3001000100001 30020001/3002000100001"));
        QCOMPARE(NextPersonnelCode(), QStringLiteral("100002"));

        // The name again (in its comparison form), the code again, a heading with lines.
        d.txtname->setText(QStringLiteral("حسن رضايي"));
        // The second spelling uses the Arabic letter yeh where the stored name has the Persian
        // one, and it still counts as the same name. SaveNewPersonnel takes the free code 100002
        // here, so the name alone causes the -2.
        script.Answer(mrOk);
        QCOMPARE(SaveNewPersonnel(d, QStringLiteral("test")).code, -2);
        QCOMPARE(script.LastText(), QStringLiteral("اين نام قبلا استفاده شده لطفا از نام ديگري براي ايجاد پرسنل جديد استفاده کنيد"));
        // SaveNewPersonnel picks the next free code itself and so cannot collide on it. To reach
        // -3 the record is changed by hand, with a taken code and an unused name, and sent
        // straight to the operation.
        TRecord again = d.NewPersonnelRecord();
        again.Set(QStringLiteral("P_CODE"), QStringLiteral("100001"));
        again.Set(QStringLiteral("P_NAME"), QStringLiteral("دیگری"));
        script.Answer(mrOk);
        QCOMPARE(RunOperation(kNewPersonnel, again, QStringLiteral("test")).code, -3);
        QCOMPARE(script.LastText(), QStringLiteral("اين کد قبلا استفاده شده لطفا از کد ديگري براي ايجاد پرسنل جديد استفاده کنيد"));
        // The entry is posted on the heading 30020001 itself. A heading that carries entries of
        // its own cannot become the parent of a new account, which gives -8. Num is read back from
        // HeadS because A_Num is not given in the insert.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS (M_Num) VALUES (1);"
                                       "INSERT INTO dbo.Sanad (Num, Acc_Code, BEDEH) SELECT A_Num, '30020001', 5 FROM dbo.HeadS"));
        // An unused name, so that the name check does not answer first with -2.
        d.txtname->setText(QStringLiteral("سومی"));
        script.Answer(mrOk);
        QCOMPARE(SaveNewPersonnel(d, QStringLiteral("test")).code, -8);
        QCOMPARE(script.LastText(), QStringLiteral("با کد والدي که براي ايجاد پرسنل استفاده مي شود کارشده است"));
        // The entry must go again, or the next attempt would also end in -8 and not reach the
        // accounts' key.
        w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS"));

        // A party's account that a member holds already: the accounts' key, not the name's.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_Guy('2001', 'رضا کریمی', D_P_Code => '100001')")).toInt(), 1);
        // Party 2001 was created on member 100001 and shares that member's account. A second
        // member built from the same party would need the account again. Code 100002 and the name
        // are both free among the members, so only the accounts' key can refuse.
        TRecord shared = d.NewPersonnelRecord();
        shared.Set(QStringLiteral("P_CODE"), QStringLiteral("100002"));
        shared.Set(QStringLiteral("P_NAME"), QStringLiteral("رضا کریمی"));
        shared.Set(QStringLiteral("D_G_Code"), QStringLiteral("2001"));
        script.Answer(mrOk);
        // The kind is compared and not a status code: this refusal comes from a key error in the
        // database, unlike the -2, -3 and -8 above, which the procedure returns.
        QCOMPARE(RunOperation(kNewPersonnel, shared, QStringLiteral("test")).kind, TOpResult::Failed);
        QCOMPARE(script.LastText(), QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است"));
        // Only the first save left a row; none of the refused ones stored part of a member.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Personnel")), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // F6 takes a party's data through the picker (its level and the shareholders' shown);
    // the name loses its right-to-left mark; the code goes to New_Personnel, which shares
    // the party's account under the debtors' heading and makes the others. F5 clears it.
    void theTemplatesCodeIsPassedOn()
    {
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_Guy('2001', 'مریم احمدی')")).toInt(), 1);
        int levels = 0;
        // Takes the place of the picker, so F6 gets its data without a window to operate. It notes
        // the level it was asked for; an empty optional stands for a cancelled choice.
        PickTemplatePartyPeer() = [&](QWidget*, int l) -> std::optional<TTemplateParty> {
            levels = l;
            return TTemplateParty{QStringLiteral("GUYS"), QStringLiteral("2001"), QStringLiteral("مریم احمدی") + QChar(0x200F) + u'ی',
                                  QStringLiteral("09120000000"), QStringLiteral("02144556677"), QStringLiteral("تهران"),
                                  QStringLiteral("0012345678")};
        };
        TFPersonnel_NE d;
        fillValid(d);
        d.cxHeader_PGSSectionClick();
        QCOMPARE(levels, TPL_Guys | TPL_Saham);
        // Read through the property system, as the openers do, since they know the dialog only by
        // its class name and not by its type.
        QCOMPARE(d.property("PersonnelSourceKind").toString(), QStringLiteral("GUYS"));
        QCOMPARE(d.PersonnelSourceCode, QStringLiteral("2001"));
        // The picker's name ends in U+200F followed by one more letter. The box keeps the text up
        // to and including the mark, and only that last letter is gone. The shareholder's name
        // further down has no mark and arrives whole.
        QCOMPARE(d.txtname->text(), QStringLiteral("مریم احمدی") + QChar(0x200F));
        QCOMPARE(d.txtmob->text() + u'|' + d.txttell->text() + u'|' + d.memoaddres->toPlainText() + u'|' + d.txtmeli->text(),
                 QStringLiteral("09120000000|02144556677|تهران|0012345678"));
        // The name is typed again without the mark so that the member is saved under the plain
        // text.
        d.txtname->setText(QStringLiteral("مریم احمدی"));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QVERIFY(SaveNewPersonnel(d, QStringLiteral("test")).Ok());
        // The left join keeps accounts that no party holds, so the last part tells whether an
        // account is shared. 1002000100001 was made with party 2001 and taken over (true); the
        // other two were made for the member (false).
        QCOMPARE(text(QStringLiteral("SELECT string_agg(p.P_Code || '/' || p.Acc_Code || '/' || (g.G_Code IS NOT NULL), ' ' "
                                     "ORDER BY p.Acc_Code) FROM dbo.Personnel_Acc p "
                                     "LEFT JOIN dbo.Guys_Acc g ON g.Acc_Code = p.Acc_Code")),
                 QStringLiteral("10020001/1002000100001/true 30010001/3001000100001/false 30020001/3002000100001/false"));
        // F5: a blank record and no template.
        QTest::keyClick(&d, Qt::Key_F5);
        QVERIFY(d.PersonnelSourceKind.isEmpty() && d.PersonnelSourceCode.isEmpty() && d.txtname->text().isEmpty());
        // Both codes must be null after F5; a code left over would tie the blank record to the
        // accounts of the earlier template.
        QVERIFY(d.NewPersonnelRecord().Value(u"D_G_Code").isNull() && d.NewPersonnelRecord().Value(u"D_Sh_Code").isNull());
        // A shareholder goes as D_Sh_Code; a cancelled picker changes nothing.
        PickTemplatePartyPeer() = [](QWidget*, int) -> std::optional<TTemplateParty> {
            return TTemplateParty{QStringLiteral("SAHAM"), QStringLiteral("5001000100001"), QStringLiteral("سهامدار"), {}, {}, {}, {}};
        };
        // With kind "SAHAM" the code travels in D_Sh_Code and D_G_Code stays null; with "GUYS" it
        // is the other way round. The kind therefore decides which argument the procedure sees.
        d.cxHeader_PGSSectionClick();
        const TRecord r = d.NewPersonnelRecord();
        QVERIFY(r.Value(u"D_G_Code").isNull());
        QCOMPARE(r.Text(u"D_Sh_Code"), QStringLiteral("5001000100001"));
        PickTemplatePartyPeer() = [](QWidget*, int) -> std::optional<TTemplateParty> { return std::nullopt; };
        d.cxHeader_PGSSectionClick();
        // Kind and name are still those of the shareholder picked just before, so a cancelled
        // picker does not blank the boxes either.
        QCOMPARE(d.PersonnelSourceKind + u':' + d.txtname->text(), QStringLiteral("SAHAM:سهامدار"));
        // The opener reads the work status's key from the list's current row.
        d.cboLSWork->SetKeyValue(1002);
        // This needs two things of the dialog: the query carries the object name "QLSWork", and
        // choosing an entry in the box also moves the query to that row.
        QCOMPARE(d.findChild<db::Query*>(QStringLiteral("QLSWork"))->FieldByName(u"LS_ID").AsInteger(), 1002);
        PickTemplatePartyPeer() = nullptr;
    }

    // Reactivation: after the warning, Yes keeps the start date, No starts the work now;
    // both make the member active without an end date and cancel the dialog; Cancel
    // changes nothing.
    void reactivationWithYesAndNo()
    {
        w->co().ExecSQL(QStringLiteral(
            "SELECT dbo.New_Personnel('100001', P_NAME => 'پایان یافته', P_TEL => '021', P_EDATE => '2025-01-04', "
            "P_FWDate => '2026-02-01', P_IsActive => false, P_LastWorkStatus => 1003)"));
        // The start date expected after each answer. Yes and Cancel leave 2025-01-04; No takes
        // date and time from the fixed clock.
        const struct {
            int answer;
            const char* start;
        } cases[] = {{mrCancel, "2025-01-04 00:00:00"}, {mrYes, "2025-01-04 00:00:00"}, {mrNo, "2026-05-10 14:30:00"}};
        for (const auto& c : cases) {
            // Yes and No both change the row, so each pass puts the ended state back before the
            // dialog reads it. The table holds one member, hence no condition.
            w->co().ExecSQL(QStringLiteral("UPDATE dbo.Personnel SET P_FWDate = '2026-02-01', P_IsActice = false, P_EDate = '2025-01-04'"));
            TFPersonnel_NE d;
            d.PrepareEdit(memberRow(QStringLiteral("100001")));
            // The dialog is never shown here, so isVisible() would be false for all its children.
            // isHidden() reports only whether the button itself was hidden.
            QVERIFY(!d.btnagainLoud->isHidden());
            QVERIFY(!d.chbActive->isEnabled() && !d.txtFwDate->isEnabled());
            QCOMPARE(d.T_CODE->text(), QStringLiteral("100001"));
            // The stored 2026-02-01 in the solar calendar.
            QCOMPARE(d.txtFwDate->Date(), QStringLiteral("1404/11/12"));
            qxtest::DialogScript script;
            // Two messages come up in any case, the warning and the question. Only Yes or No leads
            // to a third, the confirmation, so an answer for it is queued just then; the count of
            // 2 or 3 below checks the same.
            script.Answer(mrOk).Answer(c.answer);
            if (c.answer != mrCancel)
                script.Answer(mrOk);
            d.btnagainLoudClick();
            QCOMPARE(script.ShownDialogs().size(), c.answer == mrCancel ? 2 : 3);
            const bool done = c.answer != mrCancel;
            if (done)
                QCOMPARE(script.LastText(), QStringLiteral("ثبت اطلاعات به درستي انجام شد"));
            // A QDialog starts with the result 0, which is Rejected, so this also holds for
            // Cancel. What tells the answers apart is the row read next.
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(text(QStringLiteral("SELECT coalesce(P_FWDate::text, '-') || ' ' || P_IsActice || ' ' || P_EDate FROM dbo.Personnel")),
                     (done ? QStringLiteral("- true ") : QStringLiteral("2026-02-01 false ")) + QString::fromLatin1(c.start));
        }
        // A member still at work has no reactivation.
        TFPersonnel_NE d;
        // Relies on the last pass of the loop having been No, which left the member active and
        // without an end date. A list ending in Cancel would leave an ended member here.
        d.PrepareEdit(memberRow(QStringLiteral("100001")));
        QVERIFY(d.btnagainLoud->isHidden());
    }

    // Editing: the same name passes, another member's name is refused and emptied; the
    // edit writes the row.
    void editChecksTheNameAndWritesTheRow()
    {
        w->co().ExecSQL(QStringLiteral("SELECT dbo.New_Personnel('100001', P_NAME => 'اول', P_TEL => '021', P_BDATE => '1990-01-01', "
                                       "P_EDATE => '2026-01-01');"
                                       "SELECT dbo.New_Personnel('100002', P_NAME => 'دوم', P_TEL => '021', P_BDATE => '1990-01-01')"));
        TFPersonnel_NE d;
        d.PrepareEdit(memberRow(QStringLiteral("100001")));
        // The two members were created without a work status argument, so one is chosen here to
        // satisfy that check. It is also the 1002 expected in the row after saving.
        d.cboLSWork->SetKeyValue(1002);
        qxtest::DialogScript script;
        // The member's own stored name does not count as a duplicate. No answer is queued because
        // no message is expected.
        QVERIFY(d.ValidatePersonnel());
        d.txtname->setText(QStringLiteral("دوم"));
        script.Answer(mrOk);
        QVERIFY(!d.ValidatePersonnel());
        QCOMPARE(script.LastText(), QStringLiteral("نام پرسنل تکراري مي باشد"));
        QVERIFY(d.txtname->text().isEmpty());
        // The refusal emptied the box, so a new name is needed before the record can be saved.
        d.txtname->setText(QStringLiteral("اول تازه"));
        d.txtmob->setText(QStringLiteral("09121112233"));
        script.Answer(mrOk);
        QVERIFY(SaveEditedPersonnel(d, QStringLiteral("test")).Ok());
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات پرسنل مورد نظر اصلاح گرديد"));
        QCOMPARE(text(QStringLiteral("SELECT P_Name || ' ' || P_Mobile || ' ' || P_LastWorkStatus FROM dbo.Personnel WHERE P_Code = '100001'")),
                 QStringLiteral("اول تازه 09121112233 1002"));
        // Deleted meanwhile: told, nothing written.
        w->co().ExecSQL(QStringLiteral("SELECT dbo.del_personnel('100001')"));
        script.Answer(mrOk);
        // The dialog still holds the full record of the deleted member. The loss is noticed when
        // saving, and the outcome is Refused, not Failed as with a key error.
        QCOMPARE(SaveEditedPersonnel(d, QStringLiteral("test")).kind, TOpResult::Refused);
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات پرسنل مورد نظر حذف شده است"));
    }

    // The peer the counter-party picker opens the dialog through: its change keeps the
    // stored base salary (the register's own change sets it to 0), its delete is
    // del_personnel with the register's texts.
    void thePickersPeerKeepsTheBaseSalary()
    {
        // Has to come before CreateRegisteredForm, which looks the dialog up by its class name.
        RegisterPayrollScreens();
        // Member 100001 has a base salary to keep or lose; member 100002 is named by a party,
        // which is what blocks its deletion at the end.
        w->co().ExecSQL(QStringLiteral("SELECT dbo.New_Personnel('100001', P_NAME => 'حقوق دار', P_TEL => '021', "
                                       "P_BDATE => '1990-01-01', P_EDATE => '2026-01-01', P_SalaryRate => 25000000);"
                                       "SELECT dbo.New_Personnel('100002', P_NAME => 'مرتبط', P_TEL => '021');"
                                       "SELECT dbo.New_Guy('2001', 'مشتری', PersonelCode => '100002')"));
        // Created without a parent, so the pointer here owns the dialog. The cast gives null if
        // the form is not a QDialog, and the next line catches that.
        std::unique_ptr<QDialog> d(qobject_cast<QDialog*>(CreateRegisteredForm(kPersonnelDialogClass, nullptr)));
        QVERIFY(d);
        PersonnelPeer().prepareEdit(*d, memberRow(QStringLiteral("100001")));
        d->findChild<QLineEdit*>(QStringLiteral("txtname"))->setText(QStringLiteral("حقوق دار تازه"));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        // The name changes while the salary stays at 25000000. The cast to numeric(19,0) drops the
        // decimals, so the text does not depend on the column's scale.
        QVERIFY(PersonnelPeer().saveEdited(*d, QStringLiteral("test")).Ok());
        QCOMPARE(text(QStringLiteral("SELECT P_Name || ' ' || P_SalaryRate::numeric(19,0) FROM dbo.Personnel WHERE P_Code = '100001'")),
                 QStringLiteral("حقوق دار تازه 25000000"));
        script.Answer(mrOk);
        // The same dialog saved with keepSalaryRate left at false: the 25000000 kept a moment ago
        // becomes 0.
        QVERIFY(SaveEditedPersonnel(static_cast<TFPersonnel_NE&>(*d), QStringLiteral("test")).Ok());
        QCOMPARE(text(QStringLiteral("SELECT P_SalaryRate::numeric(19,0) FROM dbo.Personnel WHERE P_Code = '100001'")), QStringLiteral("0"));
        script.Answer(mrOk);
        QCOMPARE(PersonnelPeer().remove(QStringLiteral("100002"), QStringLiteral("test")).code, -4);
        QCOMPARE(script.LastText(), QStringLiteral("این پرسنل در تعریف اشخاص استفاده شده است. امکان حذف وجود ندارد"));
    }

    // del_personnel's statuses with their texts.
    void deletingAMember()
    {
        // One obstacle for each member: 100001 has an entry on its account 1002000100001, 100002 a
        // row in P_Detail, 100003 a party that names it, and 100004 none. The members are created
        // in this order, so the fourth one's accounts end in 00004.
        w->co().ExecSQL(QStringLiteral(
            "SELECT dbo.New_Personnel(c, P_NAME => 'عضو ' || c) FROM unnest(ARRAY['100001', '100002', '100003', '100004']) c;"
            "INSERT INTO dbo.HeadS (M_Num) VALUES (1);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, BEDEH) SELECT A_Num, '1002000100001', 5 FROM dbo.HeadS;"
            "INSERT INTO dbo.P_Detail (P_Code) VALUES ('100002');"
            "SELECT dbo.New_Guy('2001', 'مشتری', PersonelCode => '100003')"));
        const struct {
            const char* code;
            int status;
            const char* message;
        } cases[] = {{"100001", -1, "پرسنل مورد نظر داراي کارکرد مي باشد"},
                     {"100002", -2, "براي پرسنل مورد نظر در سيستم شما حقوق ثبت شده است \rشما نمي توانيد اين پرسنل را حذف نماييد"},
                     {"100003", -4, "این پرسنل در تعریف اشخاص استفاده شده است. امکان حذف وجود ندارد"},
                     {"100004", 1, "پرسنل مورد نظر به درستي حذف شد"}};
        for (const auto& c : cases) {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QCOMPARE(RunOperation(kDelPersonnel, {{QStringLiteral("P_CODE"), QString::fromLatin1(c.code)}}, QStringLiteral("test")).code,
                     c.status);
            QCOMPARE(script.LastText(), QString::fromUtf8(c.message));
        }
        // Three members remain, so the refusals removed nothing and only 100004 went. Its three
        // accounts, one under each heading, went with it.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Personnel")), 3);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code IN "
                                      "('1002000100004', '3001000100004', '3002000100004')")),
                 0);
    }

    // The server checks the rights: a user without them is refused creating, changing and
    // deleting, whatever the screens allow.
    void theServerChecksTheRights()
    {
        w->co().ExecSQL(QStringLiteral("SELECT dbo.New_Personnel('100001', P_NAME => 'اول')"));
        auto user = w->UserSession(QStringLiteral("5002"), {QStringLiteral("600101")});
        // New_Personnel does succeed for this user and returns 1. What the loop below expects to
        // be refused is the delete procedure and writing to the table directly, by UPDATE or
        // INSERT.
        QCOMPARE(user->ExecScalar(QStringLiteral("SELECT dbo.New_Personnel('100002', P_NAME => 'دوم')")).toInt(), 1);
        for (const char* sql : {"SELECT dbo.del_personnel('100002')", "UPDATE dbo.Personnel SET P_Name = 'دیگر' WHERE P_Code = '100001'",
                                "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('100009', 'دستی')"}) {
            try {
                user->ExecSQL(QString::fromUtf8(sql));
                // Reached only when the statement went through, which is the failure being looked
                // for.
                QFAIL(sql);
            } catch (const db::Error& e) {
                // 42501 is PostgreSQL's code for insufficient privilege. Comparing it keeps
                // another error, such as a broken key, from passing as a refusal.
                QVERIFY2(e.SqlState() == QLatin1String("42501"), sql);
            }
        }
    }

    // With BusinessKind 9 the base salary is hidden and Enter goes from the insurance
    // number to "active"; with 0 it is shown and comes between them.
    void theBaseSalaryByBusinessKind()
    {
        for (const int kind : {9, 0}) {
            // Set before the dialog is built, so that the dialog meets the kind from its
            // construction on.
            SetInstallationValue(&TInstallation::BusinessKind, kind);
            TFPersonnel_NE d;
            d.PrepareNew(true);
            d.show();
            // Focus moves reliably only in an active window, so the test waits for activation
            // before it sends Enter.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(d.CxSalaryRate->isVisible(), kind == 0);
            d.txtinsuNO->setFocus();
            QTest::keyClick(d.txtinsuNO, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), kind == 0 ? static_cast<QWidget*>(d.CxSalaryRate) : d.chbActive);
            // The birth date moves on only when given.
            d.txtBDate->setFocus();
            // PrepareNew leaves the birth date empty, so Enter must keep the focus on it.
            QTest::keyClick(d.txtBDate, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.txtBDate));
        }
        // The filters: the national code and the phone take digits only, the mobile "-" too.
        TFPersonnel_NE d;
        d.show();
        // Typed key by key because setText would bypass a filter on keys. "12a-3" loses the letter
        // and the dash and gives 123; "0912-x1" loses only the letter and gives 0912-1.
        QTest::keyClicks(d.txtmeli, QStringLiteral("12a-3"));
        QTest::keyClicks(d.txtmob, QStringLiteral("0912-x1"));
        QCOMPARE(d.txtmeli->text() + u'|' + d.txtmob->text(), QStringLiteral("123|0912-1"));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QX_TEST_CLASS(TstPersonnel)
#include "tst_personnel.moc"
