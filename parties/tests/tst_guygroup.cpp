// Price groups: the formula's rules without a window (the check, the display text, the
// editor's buttons); the price-group window with its editor (a new group of each scope,
// the refusal of a row for a group with a formula for all goods, the stored form and an
// unchanged change, a group without a formula for all goods), its members (the one-party
// picker, the ticked ones taken out, the bulk window through the registry), within the
// user's party list; the delete's statuses; what the server holds to the user's rights.

#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/UYearRule.h"
#include "parties/UGuyGroup.h"
#include "parties/UGuyGroup_NE.h"
#include "parties/UPickPanel.h"
#include "parties/UPriceFormula.h"
#include "parties/UselectTarafHesab.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// Expected window texts, compared character by character with what the dialog script recorded. The
// double space and the mix of Arabic and Persian letter forms are part of the value, so retyping a
// text on another keyboard layout makes the comparison fail.
const QString kGroupDone = QStringLiteral("ثبت  گروه جديد با موفقيت انجام شد");
const QString kRowDone = QStringLiteral("ثبت  فرمول جديد با موفقيت انجام شد");
const QString kWhole = QStringLiteral("اين گروه براي همه کالاها داراي فرمول مي باشد . امکان اضافه نمودن فرمول جديد نمي باشد.");
const QString kEdited = QStringLiteral("اصلاح با موفقيت انجام شد");

// Types the text into the box key by key, as a person does.
void typeInto(QWidget* box, const QString& text)
{
    // The character travels as the event's text with no real key code, so Persian letters need no
    // keyboard layout. Each one is a separate click, which lets a box that filters while typing
    // react after every letter.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Joins one field of the dataset's view with commas, in view order. An empty view gives an empty
// string, so a comparison with QString() means "no rows".
QString column(db::DataSet& ds, const char16_t* field = u"Guy_Code")
{
    QStringList out;
    const int f = ds.FieldByName(field).Index();
    // Padding around a code is trimmed, so expected lists can be written as bare codes such as
    // 1201,1202.
    for (int r = 0; r < ds.ViewRowCount(); ++r)
        out << ds.ViewValue(r, f).toString().trimmed();
    return out.join(u',');
}

// The bulk window of the SMS service, as a stand-in: it keeps the steps it was given.
class BulkStandIn : public QWidget, public TStepTaker {
public:
    // Static, because the opener creates the window through the registry and the test never holds
    // a pointer to it. The list also outlives the window; the constructor empties it, so it holds
    // the steps of the latest window alone.
    static inline QList<TScreenStep> taken;
    explicit BulkStandIn(QWidget* owner) : QWidget(owner) { taken.clear(); }
    void TakeStep(const TScreenStep& step) override { taken << step; }
};

} // namespace

// The tests share one company database and run in declaration order, as Qt Test does with private
// slots. newGroupOfEachScope creates the groups that rowsAndChanges, membership, bulkMembership
// and serverRights later find by name, and deleteStatuses removes one of them. A later test run
// alone therefore lacks its groups, and a new test must leave the party assignments as it found
// them.
class TstGuyGroup : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Kept holds a global's value and puts it back when it goes out of scope; the block in
    // commandsGuarded relies on the same effect. These three cover globals that the tests change,
    // so the changes do not outlast the test object.
    qxtest::Kept<QString> visGuys{&TSession::VisGuys};
    qxtest::Kept<QString> visKala{&TSession::VisKala};
    qxtest::Kept<quint8> yearFlags{YearStateFlags};

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    // Gives 0 when no group has the name, since an absent result converts to 0; tests use that as
    // proof that a group was not written or is gone. The name goes into the SQL unescaped, so it
    // must not contain a quote.
    int groupId(const QString& name)
    {
        return w->co().ExecScalar(QStringLiteral("SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = '%1'").arg(name)).toInt();
    }
    // Packs a group's record into one comparable line. concat_ws skips NULL arguments, so the
    // formulas are coalesced to "-"; otherwise the later fields would shift left. In
    // "-|-||0|t|f|U|0" both formulas are NULL, the description is an empty string, the parent is
    // 0, and the rounding is off, up, 0 digits.
    QString group(const QString& name)
    {
        return text(QStringLiteral("SELECT concat_ws('|', coalesce(GG_Formula, '-'), coalesce(GG_PFurmula, '-'), GG_Desc, GGP_Id, "
                                   "GG_IsPriceGroup, RndAfterCalcValue, RndKind, RndDigit) FROM dbo.Guy_Group "
                                   "WHERE GG_Name = '%1'")
                        .arg(name));
    }
    // The group's formula rows in GGD_RowID order, joined by " ; ". "-" stands for NULL and an
    // empty field for an empty string, a difference that rowsAndChanges depends on. string_agg
    // over no rows is NULL, which arrives here as an empty string.
    QString rows(int id)
    {
        return text(QStringLiteral("SELECT string_agg(concat_ws('|', GGD_DecisionBase, coalesce(GGD_K_Code, '-'), "
                                   "coalesce(GGD_K_G, '-'), coalesce(GGD_K_I, '-'), GGD_Formula, GGD_PFurmula, "
                                   "RndAfterCalcValue, RndKind, RndDigit), ' ; ' ORDER BY GGD_RowID) "
                                   "FROM dbo.Guy_Group_Detail WHERE GGD_Id = %1")
                        .arg(id));
    }
    // The LEFT JOIN keeps parties without a group, shown as "1204:-", so one comparison also
    // proves that nobody else was assigned by accident.
    QString members()
    {
        return text(QStringLiteral("SELECT string_agg(g.Guy_Code || ':' || coalesce(p.GG_Name, '-'), ' ' ORDER BY g.Guy_Code) "
                                   "FROM dbo.Guys g LEFT JOIN dbo.Guy_Group p ON p.GG_Id = g.G_Group"));
    }
    // The cast to a reference throws std::bad_cast when the dialog shown is not the editor, so a
    // script step cannot carry on with the wrong window.
    static TF_GuyGroup_NE& editor(QDialog& d) { return dynamic_cast<TF_GuyGroup_NE&>(d); }

private slots:
    void initTestCase()
    {
        // Sets up the state in which the commands are enabled: a user with F_Guy_Group and year
        // flags of 0. closedYear and commandsGuarded each take away one condition at a time, so
        // both must hold here.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("guygroups"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Guy_Group"});
        w->dm0.ThisYearIsActive = true;
        YearStateFlags = 0;
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        // This registration must leave TFSendSms out, because bulkMembership first checks the
        // window without it.
        RegisterPartyScreens();
        // The rows are chosen for later filters. Party 1204 is inactive and so never a candidate.
        // User 7701's party list is 1201, 1202 and 1204, which leaves out 1203 and 1205. Goods
        // group 01 has two sections, 0101 and 0102, for the scopes by group and by section.
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('01', 'لبنیات', NULL, 1), "
            "  ('0101', 'شیر', '01', 2), ('0102', 'ماست', '01', 2), ('02', 'نان', NULL, 1);"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, K_PrKH, K_PrFo, K_PrRe) VALUES "
            "  ('101', 'شیر پرچرب', '0101', 800, 1000, 1100), ('102', 'ماست کم چرب', '0102', 700, 900, 950), "
            "  ('103', 'نان سنگک', '02', 50, 60, 70);"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Active, mobile) VALUES ('1201', 'آرش', true, '0912'), "
            "  ('1202', 'بهرام', true, '0913'), ('1203', 'پرویز', true, NULL), ('1204', 'تینا', false, NULL), "
            "  ('1205', 'ژاله', true, NULL);"
            "INSERT INTO dbo.Users (User_code, Vi_Guys) VALUES ('7701', '1201,1202,1204')"));
    }
    void cleanupTestCase() { w.reset(); }
    // Runs before each test. membership narrows the party list, and a failing check there returns
    // before the list is widened again; without this reset the following tests would see fewer
    // parties.
    void init()
    {
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
    }

    // ---- the formula's rules

    void checkFormula_data()
    {
        // Each row pairs a formula with the answer expected from CheckFormula. The answer concerns
        // the written form; it does not say what the formula would evaluate to.
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("valid");
        QTest::newRow("purchase plus wholesale") << "{PKH}+{PFO1}" << true;
        QTest::newRow("an operator first") << "+{PKH}" << false;
        QTest::newRow("ending with an operator") << "{PKH}+" << true;
        // Together with the next row this shows that the text after the slash counts and not its
        // value: 0.5 is refused although it is not zero, while (1-1) passes although it is.
        QTest::newRow("divided by 0.5") << "{PKH}/0.5" << false;
        QTest::newRow("divided by a pair that is 0") << "{PKH}/(1-1)" << true;
        QTest::newRow("a token before a number") << "{PKH}10" << false;
        QTest::newRow("a number after a pair") << "({PKH}+1)2" << false;
        // Parentheses are judged by whether their number is even. This formula has three and
        // fails; the next one has four and passes, though they do not pair up.
        QTest::newRow("an odd number of parentheses") << "(({PKH}+1)" << false;
        QTest::newRow("an even number that does not pair") << "{PKH}+1))((" << true;
        QTest::newRow("an odd number of braces") << "{PKH}}" << false;
        QTest::newRow("an unknown token") << "{PXX}+1" << false;
        QTest::newRow("two operators") << "{PKH}+-1" << false;
        QTest::newRow("an operator before a blank") << "{PKH}+ 1" << false;
        QTest::newRow("an operator before a closing") << "({PKH}+)" << false;
        QTest::newRow("a token before an opening: let through") << "{PKH}({PFO1})" << true;
        QTest::newRow("a token after a closing") << "(1){PKH}" << false;
        // A percent and then a rounding marker, each closed in its own pair. This is the text that
        // AppendRound builds in displayAndButtons, so what the button makes must also pass the
        // check.
        QTest::newRow("a rounded percent") << "(({PFO2}%1.6)$0)" << true;
        QTest::newRow("every token") << "{PKH}+{PFO1}+{PRE}+{PFO2}+{PFO3}+{PFO4}+{PFO5}" << true;
    }
    void checkFormula()
    {
        QFETCH(QString, formula);
        QFETCH(bool, valid);
        QCOMPARE(pricef::CheckFormula(formula), valid);
    }

    void displayAndButtons()
    {
        // TranslateFormula returns whether it succeeded and writes the display text to its second
        // argument. Tokens become Persian names and the rounding marker becomes a word, while
        // numbers, operators and parentheses stay as they are.
        QString d;
        QVERIFY(pricef::TranslateFormula(QStringLiteral("(({PFO2}%1.6)$0)"), d));
        QCOMPARE(d, QStringLiteral("((قيمت فروش دوم هر كالا%1.6)رند0)"));
        // Two markers of one kind: the first only.
        QVERIFY(pricef::TranslateFormula(QStringLiteral("((1$2)$3)"), d));
        QCOMPARE(d, QStringLiteral("((1رند2)$3)"));
        // "^" and "$" give the same word, so the display text does not tell the two kinds of
        // rounding apart; the token text does. A repeated token, unlike a repeated marker, is
        // replaced at each place.
        QVERIFY(pricef::TranslateFormula(QStringLiteral("(1^2)+{PKH}+{PKH}"), d));
        QCOMPARE(d, QStringLiteral("(1رند2)+قيمت خريد هر كالا+قيمت خريد هر كالا"));
        // On failure the output argument keeps its old value, so a caller can go on showing the
        // last good text.
        d = QStringLiteral("kept");
        QVERIFY(!pricef::TranslateFormula(QStringLiteral("{PXX}"), d));
        QCOMPARE(d, QStringLiteral("kept"));

        // A token after a digit is ignored, after a token replaces it.
        QCOMPARE(pricef::AppendToken(QStringLiteral("10"), QStringLiteral("{PKH}")), QStringLiteral("10"));
        // The button functions keep the formula well formed as it grows. A trailing token gives
        // way to the new one, a trailing operator is replaced ("{PKH}+" with "*" becomes
        // "{PKH}*"), and a number after a token is dropped, because CheckFormula refuses a token
        // followed by a number.
        QCOMPARE(pricef::AppendToken(QStringLiteral("1+{PKH}"), QStringLiteral("{PRE}")), QStringLiteral("1+{PRE}"));
        QCOMPARE(pricef::AppendOperator(QStringLiteral("{PKH}+"), u'*'), QStringLiteral("{PKH}*"));
        QCOMPARE(pricef::AppendNumber(QStringLiteral("{PKH}"), QStringLiteral("5")), QStringLiteral("{PKH}"));
        // The ROUND button: nothing unless the formula ends with ")"; no digits: "$0"; no
        // sign chosen: "^".
        QCOMPARE(pricef::AppendRound(QStringLiteral("{PKH}"), QStringLiteral("$1")), QStringLiteral("{PKH}"));
        // With 0 digits the marker is "$0" even when the second argument is false; that argument
        // decides between "$" and "^" once there are digits.
        QCOMPARE(pricef::RoundMarker(0, false), QStringLiteral("$0"));
        QCOMPARE(pricef::RoundMarker(2, true), QStringLiteral("$2"));
        QCOMPARE(pricef::RoundMarker(2, false), QStringLiteral("^2"));
        // The marker goes in at the end and the whole is closed in a new pair: "({PFO2}%1.6)" with
        // "$0" becomes "(({PFO2}%1.6)$0)".
        QCOMPARE(pricef::AppendRound(QStringLiteral("({PFO2}%1.6)"), pricef::RoundMarker(0, true)),
                 QStringLiteral("(({PFO2}%1.6)$0)"));
        // Positions count from 0. "{PKH}" takes 0 to 4 and "+" is 5, so start 6 with length 2
        // selects "10", which becomes "(10)".
        QString f = QStringLiteral("{PKH}+10");
        QVERIFY(pricef::EncloseSelection(f, 6, 2));
        QCOMPARE(f, QStringLiteral("{PKH}+(10)"));
        // Position 4 is the closing brace of {PKH}. Deleting it would leave half a token, so the
        // call is refused and the text stays as it was.
        QVERIFY(!pricef::DeleteSelection(f, 4, 1));
        QCOMPARE(f, QStringLiteral("{PKH}+(10)"));
        // The stored form has one extra pair around the formula, and Unwrapped takes off exactly
        // that pair. The sample ends with a parenthesis of its own, which must survive the round
        // trip.
        QCOMPARE(pricef::Unwrapped(pricef::Wrapped(f)), f);
    }

    // ---- the window

    void newGroupOfEachScope()
    {
        // Creates one group for each scope through the real editor and then reads the tables
        // directly, so the check does not depend on what the window shows.
        TF_GuyGroup f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.B_New->isEnabled());
        // Steps must be queued before the command that opens the dialogs, since the command
        // returns only after they close. Do works on a dialog and Answer closes a message. Texts
        // then has one entry per dialog shown: "" for the editor, the message text for a box.
        qxtest::DialogScript script;

        // All goods: one message; the formula stored in one more pair.
        script.Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            QCOMPARE(d.windowTitle(), QStringLiteral("ايجاد گروه اشخاص و شركت ها"));
            QVERIFY(d.RZ_All->isChecked());
            d.EG_Name->setText(QStringLiteral("عمده"));
            d.E_Desc->setText(QStringLiteral("فروش عمده"));
            // The token buttons are reached by position: 0 inserts {PKH}, 1 {PFO1} and 2 {PRE}, as
            // the stored formulas below confirm. Reordering that array changes what these tests
            // build.
            d.B_Tokens[0]->click();
            d.B_Plus->click();
            d.E_Number->setText(QStringLiteral("10"));
            d.B_InsertNumber->click();
            // E_PFormul holds the readable text, E_Formul the text with tokens. Both are stored,
            // but only the token text gets the extra pair.
            QCOMPARE(d.E_PFormul->text(), QStringLiteral("قيمت خريد هر كالا+10"));
            d.chkbRnd->setChecked(true);
            d.EdtRndValue->setValue(1);
            d.rbRndToDown->setChecked(true);
            d.B_Ok->click();
        }).Answer(mrOk);
        f.NewRecord();
        QCOMPARE(script.Texts(), (QStringList{"", kGroupDone}));
        QCOMPARE(group(QStringLiteral("عمده")), QStringLiteral("({PKH}+10)|قيمت خريد هر كالا+10|فروش عمده|0|t|t|D|1"));
        // A formula for all goods lives in the group's own record, so the detail table has no row
        // for it.
        QCOMPARE(rows(groupId(QStringLiteral("عمده"))), QString());
        // After saving, the list has been read again and stands on the new group, so the next
        // command acts on it.
        QCOMPARE(f.CurrentGroupId(), groupId(QStringLiteral("عمده")));

        // One goods item: the group and its first row, two messages.
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            d.EG_Name->setText(QStringLiteral("شیرفروشان"));
            d.Rz_Kala->setChecked(true);
            d.B_KalaPick->click();
            QVERIFY(d.P_Kala->IsOpen());
            // The typed word is the second one in the goods name, so the search matches inside the
            // name and not just at its start.
            typeInto(d.E_KalaName, QStringLiteral("پرچرب"));
            QCOMPARE(column(d.MSKala, u"K_Code"), QStringLiteral("101"));
            d.P_Kala->B_Choose->click();
            QVERIFY(!d.P_Kala->IsOpen());
            QCOMPARE(d.Cx_KCode->text(), QStringLiteral("101"));
            QCOMPARE(d.BE_Kala->text(), QStringLiteral("شیر پرچرب"));
            d.B_Tokens[1]->click();
            d.B_Times->click();
            d.E_Number->setText(QStringLiteral("2"));
            d.B_InsertNumber->click();
            d.B_Ok->click();
        }).Answer(mrOk).Answer(mrOk);
        f.NewRecord();
        QCOMPARE(script.Texts(), (QStringList{"", kGroupDone, kRowDone}));
        const int milk = groupId(QStringLiteral("شیرفروشان"));
        // The group's formulas stay NULL here: the formula and its rounding belong to the detail
        // row. The row's base is KC for one goods item, KG for a goods group and KI for a section.
        QCOMPARE(group(QStringLiteral("شیرفروشان")), QStringLiteral("-|-||0|t|f|U|0"));
        QCOMPARE(rows(milk), QStringLiteral("KC|101|-|-|({PFO1}*2)|قيمت فروش عمده هر كالا*2|f|U|0"));
        QCOMPARE(column(f.MSRows, u"GGD_PFurmula"), QStringLiteral("قيمت فروش عمده هر كالا*2"));

        // A goods group and its section; a goods group alone.
        script.Clear();
        // Returns the step as a closure that captures copies. The script runs it during the later
        // NewRecord, when the temporary strings passed in are already gone, so captured references
        // would dangle.
        auto groupScope = [](const QString& name, const QString& section) {
            return [name, section](QDialog& dlg) {
                auto& d = editor(dlg);
                d.EG_Name->setText(name);
                d.Rz_GI->setChecked(true);
                d.CxGroup->SetKeyValue(QStringLiteral("01"));
                // The key was set from code, so the signal of a user's choice is emitted by hand;
                // the section box is expected to be enabled after it.
                emit d.CxGroup->Chosen();
                QVERIFY(d.CxItem->isEnabled());
                if (!section.isEmpty())
                    d.CxItem->SetKeyValue(section);
                d.B_Tokens[2]->click();
                d.B_Minus->click();
                d.E_Number->setText(QStringLiteral("1"));
                d.B_InsertNumber->click();
                d.B_Ok->click();
            };
        };
        script.Do(groupScope(QStringLiteral("ماست فروشان"), QStringLiteral("0102"))).Answer(mrOk).Answer(mrOk);
        f.NewRecord();
        script.Do(groupScope(QStringLiteral("لبنیات فروشان"), QString())).Answer(mrOk).Answer(mrOk);
        f.NewRecord();
        // The script was not cleared between the two commands, so the texts of both are listed
        // here in order.
        QCOMPARE(script.Texts(), (QStringList{"", kGroupDone, kRowDone, "", kGroupDone, kRowDone}));
        // A row for a section keeps its goods group as well (01 and 0102); a row for the group
        // alone has NULL as its section.
        QCOMPARE(rows(groupId(QStringLiteral("ماست فروشان"))),
                 QStringLiteral("KI|-|01|0102|({PRE}-1)|قيمت فروش خرده هر كالا-1|f|U|0"));
        QCOMPARE(rows(groupId(QStringLiteral("لبنیات فروشان"))),
                 QStringLiteral("KG|-|01|-|({PRE}-1)|قيمت فروش خرده هر كالا-1|f|U|0"));

        // The editor's refusals keep it open: no goods, a formula the check refuses.
        script.Clear();
        // The three Do steps work on the same editor, which stays open after each refusal. That is
        // why Texts has a single "" at its start, followed by the three messages.
        script.Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            d.EG_Name->setText(QStringLiteral("ناتمام"));
            d.Rz_Kala->setChecked(true);
            d.B_Ok->click();
        }).Answer(mrOk).Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            // After the message about missing goods the editor has opened the goods picker by
            // itself. It is closed before the scope changes.
            QVERIFY(d.P_Kala->IsOpen());
            d.P_Kala->Close();
            d.RZ_All->setChecked(true);
            d.B_Ok->click();
        }).Answer(mrOk).Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            // A lone "/" starts with an operator, so CheckFormula refuses it; the earlier message
            // came from an empty formula. Reject finally closes the editor, which would otherwise
            // keep NewRecord waiting.
            d.B_Divide->click();
            d.B_Ok->click();
        }).Answer(mrOk).Reject();
        f.NewRecord();
        QCOMPARE(script.Texts(), (QStringList{"", "لطفا کالای مورد نظر خود را انتخاب کنید", "هيچ فرمولي براي ثبت وجود ندارد.",
                                              "در وارد كردن فرمول دقت كنيد . فرمول صحيح نمي باشد"}));
        // None of the refused attempts may leave a record, not even the group without its row.
        QCOMPARE(groupId(QStringLiteral("ناتمام")), 0);
    }

    void rowsAndChanges()
    {
        TF_GuyGroup f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;
        const int whole = groupId(QStringLiteral("عمده")), milk = groupId(QStringLiteral("شیرفروشان"));
        // Stops here if newGroupOfEachScope did not create the groups; with an id of 0 the later
        // failures would mislead.
        QVERIFY(whole && milk);

        // A group with a formula for all goods takes no row.
        QVERIFY(f.MSGroups.Locate(u"GG_Id", whole));
        f.AddFormulaRow();
        QCOMPARE(script.Texts(), QStringList{kWhole});
        QCOMPARE(rows(whole), QString());

        // An unchanged change stores the same text, not one more pair.
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            QCOMPARE(d.windowTitle(), QStringLiteral("اصلاح گروه اشخاص و شركت ها "));
            // The editor shows the formula without its stored pair and puts the pair back when
            // saving. If it skipped the first half, "({PKH}+10)" would gain a pair with each
            // unchanged save.
            QCOMPARE(d.E_Formul->text(), QStringLiteral("{PKH}+10"));
            // The scope cannot be changed on an existing group.
            QVERIFY(!d.Rz_Kala->isEnabled());
            d.B_Ok->click();
        }).Answer(mrOk);
        f.EditRecord();
        QCOMPARE(script.Texts(), (QStringList{"", kEdited}));
        QCOMPARE(group(QStringLiteral("عمده")), QStringLiteral("({PKH}+10)|قيمت خريد هر كالا+10|فروش عمده|0|t|t|D|1"));

        // A group without a formula for all goods: name, description and rounding, its
        // formula area off.
        script.Clear();
        QVERIFY(f.MSGroups.Locate(u"GG_Id", milk));
        script.Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            QVERIFY(!d.Panel4->isEnabled());
            d.E_Desc->setText(QStringLiteral("شیر"));
            d.chkbRnd->setChecked(true);
            d.EdtRndValue->setValue(2);
            d.rbRndToUp->setChecked(true);
            d.B_Ok->click();
        }).Answer(mrOk);
        f.EditRecord();
        QCOMPARE(script.Texts(), (QStringList{"", kEdited}));
        // The formulas are still NULL: saving with the formula area off must not turn the group
        // into one for all goods, which would then refuse new rows.
        QCOMPARE(group(QStringLiteral("شیرفروشان")), QStringLiteral("-|-|شیر|0|t|t|U|2"));

        // A new row, then a row's unchanged change.
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            // For a new row the group is already settled, so its name and the scope for all goods
            // are off, and one goods item is preselected.
            QVERIFY(!d.EG_Name->isEnabled() && !d.RZ_All->isEnabled() && d.Rz_Kala->isChecked());
            d.ShowKalaPanel();
            QVERIFY(d.MSKala.Locate(u"K_Code", QStringLiteral("102")));
            d.ChooseKala();
            d.B_Tokens[0]->click();
            d.B_Ok->click();
        }).Answer(mrOk);
        f.AddFormulaRow();
        QCOMPARE(script.Texts(), (QStringList{"", kRowDone}));
        QCOMPARE(rows(milk), QStringLiteral("KC|101|-|-|({PFO1}*2)|قيمت فروش عمده هر كالا*2|f|U|0 ; "
                                            "KC|102|-|-|({PKH})|قيمت خريد هر كالا|f|U|0"));
        script.Clear();
        QVERIFY(f.MSRows.Locate(u"GGD_K_Code", QStringLiteral("101")));
        script.Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            QCOMPARE(d.E_Formul->text(), QStringLiteral("{PFO1}*2"));
            QCOMPARE(d.Cx_KCode->text(), QStringLiteral("101"));
            d.B_Ok->click();
        }).Answer(mrOk);
        QTest::keyClick(f.G_Rows, Qt::Key_F5);
        QCOMPARE(script.Texts(), (QStringList{"", kEdited}));
        // Only the first row is compared. The change stored empty strings for goods group and
        // section where the insert had stored NULL, hence "KC|101|||" here against "KC|101|-|-|"
        // before.
        QCOMPARE(rows(milk).section(QStringLiteral(" ; "), 0, 0), QStringLiteral("KC|101|||({PFO1}*2)|قيمت فروش عمده هر كالا*2|f|U|0"));

        // A row deleted.
        script.Clear();
        QVERIFY(f.MSRows.Locate(u"GGD_K_Code", QStringLiteral("102")));
        // The first answer is for the question, the second for the report that follows it.
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.G_Rows, Qt::Key_F6);
        QCOMPARE(script.Texts(), (QStringList{"آيا مطئمن به حذف فرمول هستيد؟", "فرمول بدرستي حذف گرديد."}));
        QCOMPARE(rows(milk), QStringLiteral("KC|101|||({PFO1}*2)|قيمت فروش عمده هر كالا*2|f|U|0"));
    }

    void membership()
    {
        TF_GuyGroup f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;
        const int whole = groupId(QStringLiteral("عمده"));
        QVERIFY(f.MSGroups.Locate(u"GG_Id", whole));
        QCOMPARE(f.L_Members->text(), QStringLiteral("لیست مشتریان گروه : عمده"));
        // The candidates: the active parties without a group.
        QCOMPARE(column(f.MSCandidates), QStringLiteral("1201,1202,1203,1205"));

        // The one-party picker: found by name, chosen with Enter.
        QTest::keyClick(&f, Qt::Key_1, Qt::ControlModifier);
        QVERIFY(f.P_Party->IsOpen());
        QVERIFY(!f.B_New->isEnabled());
        typeInto(f.E_PName, QStringLiteral("بهر"));
        QCOMPARE(column(f.MSCandidates), QStringLiteral("1202"));
        // Queued before the keys, since the message appears while the last key is being handled.
        script.Answer(mrOk);
        QTest::keyClick(f.E_PName, Qt::Key_Return);
        QTest::keyClick(f.P_Party->Grid, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{"انتساب بدرستی انچام شد"});
        QVERIFY(!f.P_Party->IsOpen());
        QVERIFY(f.B_New->isEnabled());
        for (const char* code : {"1201", "1203"}) {
            f.ShowPartyPicker();
            // The name typed earlier would still filter the candidates, so it is cleared and the
            // code alone selects the party.
            f.E_PName->clear();
            f.E_PCode->setText(QString::fromLatin1(code));
            script.Answer(mrOk);
            f.AssignChosenParty();
        }
        QCOMPARE(members(), QStringLiteral("1201:عمده 1202:عمده 1203:عمده 1204:- 1205:-"));
        QCOMPARE(column(f.MSMembers), QStringLiteral("1201,1202,1203"));
        // The code box still holds 1203, which would hide 1205 from the candidates.
        f.E_PCode->clear();
        QCOMPARE(column(f.MSCandidates), QStringLiteral("1205"));

        // Within the user's party list only.
        SetSessionValue(&TSession::VisGuys, QStringLiteral("7701"));
        f.RefreshMembership();
        QCOMPARE(column(f.MSMembers), QStringLiteral("1201,1202"));
        QCOMPARE(column(f.MSCandidates), QString());
        script.Clear();
        f.ShowPartyPicker();
        script.Answer(mrOk);
        f.AssignChosenParty();
        QCOMPARE(script.Texts(), QStringList{"هیچ شخصی برای انتساب وجود ندارد"});
        f.P_Party->Close();

        // The ticked members out, those the list shows only.
        script.Clear();
        // 1203 is ticked although the list does not show it. The removal must pass over it, so
        // afterwards 1202 is out and 1203 still in the group; a user must not change parties
        // outside the list.
        f.SetTicked(QStringLiteral("1202"), true);
        f.SetTicked(QStringLiteral("1203"), true);
        script.Answer(mrYes).Answer(mrOk);
        // Qt matches window shortcuts in the active window, so the key waits until this one is
        // active again after the dialogs.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(script.Texts(), (QStringList{"آیا مطمئن به حذف انتساب هستید؟", "عمل جدف با موفقیت انجام شد"}));
        QCOMPARE(members(), QStringLiteral("1201:عمده 1202:- 1203:عمده 1204:- 1205:-"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        f.RefreshMembership();
        f.TickAll(true);
        // The two are 1201 and 1203, the members left in the group now that the whole party list
        // is visible. The box's text has changed to the offer of clearing all ticks.
        QCOMPARE(f.Ticked.size(), 2);
        QCOMPARE(f.Ch_All->text(), QStringLiteral("عدم انتخاب همه "));
        script.Answer(mrYes).Answer(mrOk);
        f.RemoveTickedMembers();
        QCOMPARE(members(), QStringLiteral("1201:- 1202:- 1203:- 1204:- 1205:-"));
    }

    void bulkMembership()
    {
        QMdiArea area;
        area.resize(1100, 700);
        TActionDispatcher opener(&area, &area);
        TF_GuyGroup f;
        // The group window opens the bulk window through this dispatcher, which places it in the
        // MDI area; counting the area's subwindows thus shows whether anything opened.
        f.Dispatcher = &opener;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int whole = groupId(QStringLiteral("عمده"));
        QVERIFY(f.MSGroups.Locate(u"GG_Id", whole));
        qxtest::DialogScript script;

        // Not registered: the button off, Ctrl+2 nothing at all.
        QVERIFY(!IsFormRegistered(QStringLiteral("TFSendSms")));
        QVERIFY(!f.B_AddMany->isEnabled());
        QTest::keyClick(&f, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(area.subWindowList().size(), 0);
        QVERIFY(script.ShownDialogs().isEmpty());

        // Registered: opened with the mode and the group.
        RegisterForm(QStringLiteral("TFSendSms"), [](QWidget* owner) -> QWidget* { return new BulkStandIn(owner); });
        const TActionDef def = TF_GuyGroup::BulkAssignmentOpening(whole);
        QCOMPARE(def.formClass, QStringLiteral("TFSendSms"));
        // The number pad's digit too.
        QTest::keyClick(&f, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(area.subWindowList().size(), 1);
        // The order is part of the contract: the mode and the group are handed over before
        // Forminit, so both are known when that step is taken. The group id travels as text.
        QCOMPARE(BulkStandIn::taken.size(), 3);
        QCOMPARE(BulkStandIn::taken[0].target, QStringLiteral("ActKind"));
        QCOMPARE(BulkStandIn::taken[0].value.toInt(), int(FormKind::K_AssignGuy));
        QCOMPARE(BulkStandIn::taken[1].target, QStringLiteral("CodeGroup"));
        QCOMPARE(BulkStandIn::taken[1].value.toString(), QString::number(whole));
        QCOMPARE(BulkStandIn::taken[2].target, QStringLiteral("Forminit"));
        // What the bulk window assigned shows once the window is active again.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Group = %1 WHERE Guy_Code = '1205'").arg(whole));
        area.closeAllSubWindows();
        QCoreApplication::processEvents();
        // The activation event is sent by hand, so that the refresh does not depend on the window
        // manager giving the focus back.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&f, &activate);
        QCOMPARE(column(f.MSMembers), QStringLiteral("1205"));
        // Clears the assignment, because deleteStatuses would otherwise meet a party in this
        // group.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Group = NULL"));
    }

    // Del_GuyGroup: every status and the window's text for it.
    void deleteStatuses()
    {
        // Each group is blocked in one way, and the digit in its name is its status: 2 a party
        // uses it, 3 a subgroup, 4 a balance kind, 5 an invoice discount, 6 a goods discount, 7 a
        // member row. The group with 1 has nothing attached and can be deleted.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Guy_Group (GG_Name, GG_IsPriceGroup, GGP_Id) VALUES ('حذف۲', true, 0), ('حذف۳', true, 0), "
            "  ('حذف۴', true, 0), ('حذف۵', true, 0), ('حذف۶', true, 0), ('حذف۷', false, 0), ('حذف۱', true, 0);"
            "INSERT INTO dbo.Guy_Group (GG_Name, GG_IsPriceGroup, GGP_Id) "
            "  SELECT 'زیر', false, GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'حذف۳';"
            "UPDATE dbo.Guys SET G_Group = (SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'حذف۲') WHERE Guy_Code = '1201';"
            "INSERT INTO dbo.Cap_BalanceKind (CB_Name, GG_ID) SELECT 'نقد', GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'حذف۴';"
            "INSERT INTO dbo.Cap_FactorDiscount (GG_ID) SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'حذف۵';"
            "INSERT INTO dbo.Cap_KalaDiscount (GG_ID, K_Code) SELECT GG_Id, '101' FROM dbo.Guy_Group WHERE GG_Name = 'حذف۶';"
            "INSERT INTO dbo.Guy_Group_Member (GG_ID, Guy_Code) SELECT GG_Id, '1202' FROM dbo.Guy_Group WHERE GG_Name = 'حذف۷'"));
        auto del = [this](int id) { return w->co().ExecScalar(QStringLiteral("SELECT dbo.Del_GuyGroup(%1)").arg(id)).toInt(); };
        // No group has this id: the status is -1, not an error.
        QCOMPARE(del(999999), -1);
        QCOMPARE(del(groupId(QStringLiteral("حذف۲"))), -2);
        QCOMPARE(del(groupId(QStringLiteral("حذف۳"))), -3);
        QCOMPARE(del(groupId(QStringLiteral("حذف۴"))), -4);
        QCOMPARE(del(groupId(QStringLiteral("حذف۵"))), -5);
        QCOMPARE(del(groupId(QStringLiteral("حذف۶"))), -6);
        QCOMPARE(del(groupId(QStringLiteral("حذف۷"))), -7);

        // The window: the question, then the status's text; 1 deletes with its rows.
        TF_GuyGroup f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;
        QVERIFY(f.MSGroups.Locate(u"GG_Id", groupId(QStringLiteral("حذف۲"))));
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.G_Groups, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{"آيا مطمئن به حذف هستيد؟",
                                              "اين گروه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"}));
        // The id is fetched before the delete, because the name finds nothing afterwards, and it
        // is still needed to prove that the detail rows are gone too.
        const int one = groupId(QStringLiteral("شیرفروشان"));
        QVERIFY(f.MSGroups.Locate(u"GG_Id", one));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.DeleteRecord();
        QCOMPARE(script.Texts(), (QStringList{"آيا مطمئن به حذف هستيد؟", "عمل حذف با موفقيت انجام شد"}));
        QCOMPARE(groupId(QStringLiteral("شیرفروشان")), 0);
        QCOMPARE(rows(one), QString());
        QCOMPARE(del(groupId(QStringLiteral("حذف۱"))), 1);
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Group = NULL"));
    }

    // A closed year, or branch mode: no new, change or delete.
    void closedYear()
    {
        // Set before the window is built, so its buttons start out in the state of a closed year.
        YearStateFlags = kYearNextCreated;
        TF_GuyGroup f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.B_New->isEnabled() && !f.B_Edit->isEnabled() && !f.B_Delete->isEnabled());
        qxtest::DialogScript script;
        QTest::keyClick(f.G_Groups, Qt::Key_F2);
        // No step was queued, so a dialog of any kind would show up here.
        QVERIFY(script.ShownDialogs().isEmpty());
        // Back to an open year, so that the second window is blocked by branch mode alone.
        YearStateFlags = 0;

        // Branch mode: the same, and the keys do nothing.
        qxtest::Kept<bool> branch{&TInstallation::BranchMode};
        SetInstallationValue(&TInstallation::BranchMode, true);
        TF_GuyGroup b;
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QVERIFY(!b.B_New->isEnabled() && !b.B_Edit->isEnabled() && !b.B_Delete->isEnabled());
        QTest::keyClick(b.G_Groups, Qt::Key_F3);
        QTest::keyClick(b.G_Groups, Qt::Key_F4);
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    // The commands on the base, by clicks and keys: without the right the button and key are
    // off and a command reached another way is refused; a group or a formula row another user
    // deleted meanwhile is told and nothing opens; without a group the list's own texts.
    void commandsGuarded()
    {
        TF_GuyGroup f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;
        {
            // The block limits how long the rights are gone: they return at its closing brace,
            // before the checks that need them.
            qxtest::Kept<decltype(UserAccess.F_Guy_Group)> rights{UserAccess.F_Guy_Group};
            UserAccess.F_Guy_Group = {};
            f.UpdateActions();
            QVERIFY(!f.B_New->isEnabled() && !f.B_Edit->isEnabled() && !f.B_Delete->isEnabled());
            QTest::keyClick(f.G_Groups, Qt::Key_F4);
            QTest::mouseClick(f.B_Delete, Qt::LeftButton);
            QVERIFY(script.ShownDialogs().isEmpty());
            script.Answer(mrClose).Answer(mrClose);
            // Called directly, past the disabled buttons and keys, to prove that the commands
            // check the right themselves. Each refusal is a message closed with mrClose.
            f.EditFormulaRow();
            f.AddFormulaRow();
            QCOMPARE(script.Texts(), (QStringList{kOperationRefusal, kOperationRefusal}));
        }
        // The rights are back, but the buttons still show the state of the last UpdateActions, so
        // it is called again.
        f.UpdateActions();
        QVERIFY(f.B_Edit->isEnabled());

        // A group gone since the list was read: the base says so, no editor.
        w->year(QStringLiteral("INSERT INTO dbo.Guy_Group (GG_Name, GG_IsPriceGroup, GGP_Id) VALUES ('رفتنی', true, 0)"));
        f.RefreshGroups(groupId(QStringLiteral("رفتنی")));
        QCOMPARE(f.CurrentGroupId(), groupId(QStringLiteral("رفتنی")));
        // Deleted behind the window's back: the list still shows the group, and the edit command
        // has to find out from the base.
        w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Guy_Group WHERE GG_Name = 'رفتنی'"));
        script.Clear();
        script.Answer(mrClose);
        QTest::mouseClick(f.B_Edit, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgRowGoneMeanwhile});
        // An editor opening here would be a dialog without a queued step, which this check would
        // report.
        QVERIFY(script.Unexpected().isEmpty());

        // A formula row gone while its editor was open: told, nothing written.
        w->year(QStringLiteral("INSERT INTO dbo.Guy_Group (GG_Name, GG_IsPriceGroup, GGP_Id) VALUES ('ردیف دار', true, 0)"));
        const int milk = groupId(QStringLiteral("ردیف دار"));
        f.RefreshGroups(milk);
        QCOMPARE(f.CurrentGroupId(), milk);
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = editor(dlg);
            d.ShowKalaPanel();
            QVERIFY(d.MSKala.Locate(u"K_Code", QStringLiteral("101")));
            d.ChooseKala();
            d.B_Tokens[0]->click();
            d.B_Ok->click();
        }).Answer(mrOk);
        // A click on column 2 of a group opens the editor for a new row. RecNo counts from 1 and
        // the model's rows from 0, hence the minus 1.
        QTest::mouseClick(f.G_Groups->viewport(), Qt::LeftButton, {},
                          f.G_Groups->visualRect(f.G_Groups->model()->index(f.MSGroups.RecNo() - 1, 2)).center());
        QCOMPARE(script.Texts(), (QStringList{"", kRowDone}));
        QVERIFY(f.MSRows.Locate(u"GGD_K_Code", QStringLiteral("101")));
        script.Clear();
        script.Do([this, milk](QDialog& dlg) {
            // The delete runs inside the step, when the editor has already read the row, so the
            // save and not the opening has to notice the loss.
            w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Guy_Group_Detail WHERE GGD_Id = %1").arg(milk));
            editor(dlg).B_Ok->click();
        }).Answer(mrOk);
        QTest::keyClick(f.G_Rows, Qt::Key_F5);
        QCOMPARE(script.Texts(), (QStringList{"", "داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"}));
        QCOMPARE(rows(milk), QString());

        // No formula row: the row commands' own texts.
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        QTest::keyClick(f.G_Rows, Qt::Key_F5);
        QTest::keyClick(f.G_Rows, Qt::Key_F6);
        QCOMPARE(script.Texts(), (QStringList{"داده اي براي اصلاح وجود ندارد", "داده اي براي حذف وجود ندارد"}));
    }

    // What the server holds the window's writes to: the user's own rights.
    void serverRights()
    {
        const int whole = groupId(QStringLiteral("عمده"));
        // Runs a statement on the given connection and turns the outcome into text: "done", or the
        // SQLSTATE of the error. 42501 is PostgreSQL's code for insufficient privilege, so another
        // failure, such as a syntax error, does not pass as a refusal.
        auto tryOn = [](db::Connection& c, const QString& sql) {
            try {
                c.ExecSQL(sql);
                return QStringLiteral("done");
            } catch (const db::Error& e) {
                return e.SqlState();
            }
        };
        {
            // These statements go past the window on a session of the user's own, so a refusal
            // comes from the server and not from a disabled button.
            auto none = w->UserSession(QStringLiteral("7702"));
            QCOMPARE(tryOn(*none, QStringLiteral("SELECT dbo.New_GuyGroup(NULL, 'بی حق', NULL, NULL, '', 0, true)")),
                     QStringLiteral("42501"));
            QCOMPARE(tryOn(*none, QStringLiteral("UPDATE dbo.Guy_Group SET GG_Name = 'x' WHERE GG_Id = %1").arg(whole)),
                     QStringLiteral("42501"));
            QCOMPARE(tryOn(*none, QStringLiteral("UPDATE dbo.Guys SET G_Group = %1 WHERE Guy_Code = '1201'").arg(whole)),
                     QStringLiteral("42501"));
            QCOMPARE(tryOn(*none, QStringLiteral("SELECT dbo.Del_GuyGroup(%1)").arg(whole)), QStringLiteral("42501"));
            none->Disconnect();
        }
        {
            // The price rights alone: price groups, not advertising groups.
            auto price = w->UserSession(QStringLiteral("7703"), {"201701", "201702", "201704"});
            // This call and the next differ, apart from the name, in the last argument: true makes
            // a price group and is allowed, false an advertising group and is refused.
            QCOMPARE(tryOn(*price, QStringLiteral("SELECT dbo.New_GuyGroup(NULL, 'با حق', NULL, NULL, '', 0, true)")),
                     QStringLiteral("done"));
            QCOMPARE(tryOn(*price, QStringLiteral("SELECT dbo.New_GuyGroup(NULL, 'تبلیغ', NULL, NULL, '', 0, false)")),
                     QStringLiteral("42501"));
            // The same statement that failed for the user without rights, so the rights make the
            // difference and not the SQL.
            QCOMPARE(tryOn(*price, QStringLiteral("UPDATE dbo.Guys SET G_Group = %1 WHERE Guy_Code = '1201'").arg(whole)),
                     QStringLiteral("done"));
            QCOMPARE(tryOn(*price, QStringLiteral("UPDATE dbo.Guy_Group SET GG_Desc = 'x' WHERE GG_Id = %1").arg(whole)),
                     QStringLiteral("done"));
            // Delete needs its own right.
            QCOMPARE(tryOn(*price, QStringLiteral("SELECT dbo.Del_GuyGroup(%1)").arg(whole)), QStringLiteral("42501"));
            price->Disconnect();
        }
        // The permitted updates really changed the shared base, so the party's group and the
        // description are put back.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Group = NULL; UPDATE dbo.Guy_Group SET GG_Desc = 'فروش عمده' "
                                       "WHERE GG_Id = %1")
                            .arg(whole));
    }
};

QX_TEST_CLASS(TstGuyGroup)
#include "tst_guygroup.moc"
