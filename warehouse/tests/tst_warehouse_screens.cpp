// The warehouse list and its dialog as a user drives them: what the list shows, creation
// with its messages, the offer to link every goods item and the grant to the visibility
// lists, an edit refused by negative stock, a deletion asked once more, the keeper's quick
// creation through a stand-in personnel dialog with New_Personnel's codes and keys, the
// shelves button, and branch mode.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/WorldBuilder.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/UAnbarId.h"
#include "warehouse/UAnbarId_NE.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A personnel dialog with the boxes the keeper's creation reads, under their names.
class StandInPersonnel : public QDialog {
public:
    explicit StandInPersonnel(QWidget* parent) : QDialog(parent)
    {
        auto* l = new QVBoxLayout(this);
        // QTabWidget makes the first page added the current one, so SEARCH is current at first.
        // Finding CREATE current later proves that the keeper's creation switched the page.
        auto* pages = ui::Named(new QTabWidget(this), "Not_Serch");
        pages->addTab(ui::Named(new QWidget(pages), "SEARCH"), QStringLiteral("جستجو"));
        pages->addTab(ui::Named(new QWidget(pages), "CREATE"), QStringLiteral("ايجاد"));
        l->addWidget(pages);
        for (const char* name : {"txtname", "txtfaname", "txtmeli", "txttell", "txtmob", "txtinsuNO", "txtnationality", "currchildNO"})
            l->addWidget(ui::Named(new QLineEdit(this), name));
        l->addWidget(ui::Named(new QPlainTextEdit(this), "memoaddres"));
        for (const char* name : {"txtFwDate", "txtBDate", "txtEDate"})
            l->addWidget(ui::Named(new ui::SolarDateEdit(this), name));
        // Two items each, so the index maps to a boolean argument: index 1 of rdbgsex arrives at
        // the procedure as sex = true, index 0 of rdbgtaahol as taahol = false.
        for (const char* name : {"rdbgsex", "rdbgtaahol"})
            l->addWidget(ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("یک"), QStringLiteral("دو")}, this), name));
        for (const char* name : {"chbtimeshift", "chbActive", "ChbVisitor", "ChbMessanger"})
            l->addWidget(ui::Named(new QCheckBox(this), name));
        for (const char* name : {"CxSalaryRate", "Rz_Value"})
            l->addWidget(ui::Named(new ui::CurrencyEdit(this), name));
        // The first item added to a QComboBox becomes current, so nobody has to choose it. Its
        // data, 3, is what the recorded call shows as status, not its text.
        auto* status = ui::Named(new QComboBox(this), "QLSWork");
        status->addItem(QStringLiteral("شاغل"), 3);
        l->addWidget(status);
        // Left unhidden here, so a hidden button in the test can only be the work of the code that
        // opens the dialog.
        l->addWidget(ui::Named(new QPushButton(QStringLiteral("فعال سازی"), this), "btnagainLoud"));
        auto* ok = new QPushButton(QStringLiteral("تاييد"), this);
        ui::SetButtonResult(*ok, QDialog::Accepted);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        l->addWidget(ok);
    }
    // Finds a child by object name and class together. The result is null when either differs, and
    // the callers dereference it at once, so a box added above needs exactly the name and type
    // they ask for.
    template <class W>
    W* at(const char* name) { return findChild<W*>(QString::fromLatin1(name)); }
};

// The shelves screen's stand-in: it keeps what the list handed over.
QStringList gPartsOpened;
// It needs no boxes: the list hands the warehouse over as dynamic properties, which the script
// reads from the plain QDialog.
class StandInParts : public QDialog {
public:
    explicit StandInParts(QWidget* parent) : QDialog(parent) {}
};

void useRadio(QWidget& d, const char* name, int item) { d.findChild<ui::RadioGroup*>(QString::fromLatin1(name))->SetItemIndex(item); }

} // namespace

// One company database serves the whole class. init() empties and refills the tables before each
// test, so the tests share no warehouse rows, but form registrations made by one test stay for
// those after it.
class TstWarehouseScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built from *w, so it is declared after it and must be destroyed before it.
    std::unique_ptr<qxtest::WorldBuilder> b;

    // Returns the first value as text. A database NULL comes out as an empty string, so a query
    // that must tell the two apart uses coalesce.
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // Fills the warehouse dialog (keeper by code, empty for none) and presses OK.
    static qxtest::DialogScript::Action fill(QString name, int ctrl, QString keeper, QStringList* seen = nullptr)
    {
        // Captures by copy because the action runs after fill() has returned, when the dialog
        // comes up. Of seen only the pointer is copied, so the caller's list must outlive the
        // script step. The dynamic_cast throws if another kind of dialog appears.
        return [=](QDialog& d) {
            auto& f = dynamic_cast<TFAnbarId_NE&>(d);
            // Read before the boxes are overwritten, so it holds what the dialog opened with:
            // title, name, keeper and control index.
            if (seen)
                *seen = {f.windowTitle(), f.E_Name->text(), f.L_Keeper->KeyValue().toString(), QString::number(f.Rg_Ctrl->ItemIndex())};
            f.E_Name->setText(name);
            f.Rg_Ctrl->SetItemIndex(ctrl);
            // Index -1 leaves the list without a keeper. A code the list does not hold fails the
            // QVERIFY, which returns from this lambda only, so Confirm() is not reached.
            if (keeper.isEmpty())
                f.L_Keeper->setCurrentIndex(-1);
            else
                QVERIFY(f.L_Keeper->SetKeyValue(keeper));
            f.Confirm();
        };
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("warehousescreens"));
        b = std::make_unique<qxtest::WorldBuilder>(*w);
        // The shelves tests take F_SectionAnbar away for a while, so it has to be granted here
        // first.
        w->LoggedIn(QStringLiteral("5001"), {"F_Anbar", "F_SectionAnbar"});
        // The keeper's creation calls the payroll procedure; here a stand-in that records its
        // arguments and answers what the test sets.
        exec(QStringLiteral(
            "DO $$ DECLARE f regprocedure; BEGIN FOR f IN SELECT p.oid::regprocedure FROM pg_proc p "
            "  WHERE p.proname = 'new_personnel' AND p.pronamespace = 'dbo'::regnamespace LOOP "
            "  EXECUTE 'DROP FUNCTION ' || f; END LOOP; END $$;"
            "CREATE TABLE dbo.TestPersonnelCalls (Args jsonb);"
            "CREATE FUNCTION dbo.New_Personnel(P_CODE text, D_G_Code text, D_Sh_Code text, P_NAME text, P_FNAME text, "
            "  P_NCode text, P_TEL text, P_MOBILe text, P_ADD text, P_TITLE text, P_SalaryRate dbo.money4, P_FWDate timestamp, "
            "  P_BDATE timestamp, P_EDATE timestamp, P_S_TAAHOL boolean, P_S_TIMESHIFT boolean, P_IsActive boolean, "
            "  P_LastWorkStatus integer, P_IssueCode text, P_ChildNo integer, P_Sex boolean, P_Nation text, "
            "  P_IsMarketMan boolean, P_MarketManDefValue dbo.money4, P_IsMessenger boolean) RETURNS integer "
            "LANGUAGE plpgsql AS $f$ DECLARE rv text := coalesce(nullif(current_setting('qxtest.personnel', true), ''), '1'); "
            "BEGIN "
            "  INSERT INTO dbo.TestPersonnelCalls VALUES (jsonb_build_object('code', P_CODE, 'name', P_NAME, 'fname', P_FNAME, "
            "    'g', D_G_Code, 'sh', D_Sh_Code, 'edate', P_EDATE::date, 'sex', P_Sex, 'taahol', P_S_TAAHOL, 'child', P_ChildNo, "
            "    'salary', P_SalaryRate, 'tel', P_TEL, 'ncode', P_NCode, 'status', P_LastWorkStatus, 'title', P_TITLE)); "
            "  IF rv LIKE 'PK_%' OR rv LIKE 'IX_%' THEN "
            "    RAISE EXCEPTION 'duplicate key' USING ERRCODE = 'unique_violation', CONSTRAINT = rv; END IF; "
            "  IF rv = '1' THEN INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES (P_CODE, P_NAME); END IF; "
            "  RETURN rv::integer; END $f$"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
    }
    void cleanupTestCase()
    {
        // The builder goes first, as it was constructed on the world.
        b.reset();
        w.reset();
    }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId; DELETE FROM dbo.AnbarID; DELETE FROM dbo.Personnel;"
                            "DELETE FROM dbo.TestPersonnelCalls; SELECT set_config('qxtest.personnel', '', false);"
                            "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('100001', 'رضا'), ('100002', 'مینا');"));
        // The codes matter to the numbering tests: a new warehouse gets 151, one above 150,
        // although 900 and 999 exist. 100 has a keeper and no stock control, 150 the reverse, so
        // both forms of each column show up.
        b->Warehouse(QStringLiteral("100"), QStringLiteral("مرکزی"), false, QStringLiteral("100001"));
        b->Warehouse(QStringLiteral("150"), QStringLiteral("فروشگاه"), true);
        b->Warehouse(QStringLiteral("900"), QStringLiteral("سیستمی"));
        b->Warehouse(QStringLiteral("999"), QStringLiteral("مجازی"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
    }

    // Warehouses from '900' up are never listed, even with the list "ALL"; otherwise the
    // user's list decides.
    void listShowsVisibleWarehousesBelow900()
    {
        TFAnbarId f;
        // The constructor alone has already filled the list; no call to open it is needed.
        QCOMPARE(qxtest::Column(f.MsAnbar, u"A_Code"), (QStringList{"100", "150"}));
        QCOMPARE(qxtest::Column(f.MsAnbar, u"P_Name"), (QStringList{"رضا", ""}));
        // The control column is shown as words: false for 100 gives the first text, true for 150
        // the second.
        QCOMPARE(qxtest::Column(f.MsAnbar, u"control"), (QStringList{"ندارد", "دارد"}));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("150,900"));
        // The changed list takes effect when the query is opened again. 900 is in the user's list
        // and still left out, because both conditions must hold.
        f.OpenWithVisibility();
        QCOMPARE(qxtest::Column(f.MsAnbar, u"A_Code"), QStringList{"150"});
        // The search box filters by name.
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        f.OpenWithVisibility();
        // Setting the text is enough to filter; no key press or wait follows.
        f.E_Search->setText(QStringLiteral("فروش"));
        QCOMPARE(qxtest::Column(f.MsAnbar, u"A_Code"), QStringList{"150"});
    }

    void createWithItsMessages()
    {
        qxtest::Kept<bool> vis(&TCompanyOptions::VisUserIsActive);
        qxtest::Kept<QString> def(&TCompanyOptions::VAnbarDef);
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        SetCompanyOption(&TCompanyOptions::VAnbarDef, QStringLiteral("A"));
        // Starts from NULL so that the check below can show how a first code is added: the result
        // is '151' alone, with no leading comma.
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = NULL WHERE User_code = '5001'"));
        TFAnbarId f;
        qxtest::DialogScript script;
        QStringList seen;
        // No goods: only the creation message; the keeper and control written; the user's
        // empty list gets the new code.
        script.Do(fill(QStringLiteral(" انبار دوم "), 1, QStringLiteral("100002"), &seen)).Answer(mrClose);
        // The command runs modal dialogs and returns when they are closed, so their answers are
        // queued beforehand, in the order the dialogs appear.
        f.RunCommand(TListForm::CmdNew);
        // A new warehouse opens with an empty name, no keeper and the control at index 0.
        QCOMPARE(seen, (QStringList{"ايجاد و اصلاح انبار", "", "", "0"}));
        // Texts() has one entry per dialog shown. The warehouse dialog is not a message box and
        // counts as an empty string.
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarCreated}));
        // The name was typed with a space at both ends and is stored without them. In SQL, || with
        // a NULL gives NULL, so this one comparison also proves that keeper and control were
        // written.
        QCOMPARE(text(QStringLiteral("SELECT A_Name || ':' || M_PCode || ':' || CtrlMojodi FROM dbo.AnbarID WHERE A_Code = '151'")),
                 QStringLiteral("انبار دوم:100002:true"));
        QCOMPARE(text(QStringLiteral("SELECT Vi_Anbar FROM dbo.Users WHERE User_code = '5001'")), QStringLiteral("151"));
        // The session's copy changes along with the stored list, from "ALL" to the new code, so
        // the list can show the new warehouse at once.
        QCOMPARE(Session().VisAnbar, QStringLiteral("151"));
        QCOMPARE(text(QStringLiteral("SELECT Ref_Nu FROM dbo.UsersActivity WHERE Ac_Kind = 1 ORDER BY RowId DESC LIMIT 1")), QStringLiteral("151"));
        // After the creation the list stands on the new row.
        QCOMPARE(f.CurrentKey(), QStringLiteral("151"));

        // The same name in its comparison form.
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        script.Clear();
        script.Do(fill(QStringLiteral("انبار دوم"), 0, QStringLiteral("100001"))).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarNameTaken}));

        // With goods: the offer to link them all; no keeper after the keeper question's No.
        b->Goods({.tag = "K1", .name = "پیچ"});
        // Two goods are enough to make the offer appear; the creations above, with no goods
        // defined, ended with the plain message.
        b->Goods({.tag = "K2", .name = "مهره"});
        script.Clear();
        // Four dialogs in order: the warehouse dialog, No to the keeper question, Yes to the
        // linking offer, and the closing message.
        script.Do(fill(QStringLiteral("انبار سوم"), 0, QString())).Answer(mrNo).Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        // The creation message and the offer share one box, joined by \r, so the plain creation
        // message does not appear separately.
        QCOMPARE(script.Texts(),
                 (QStringList{"", kAskAnbarKeeper,
                              kMsgAnbarCreated + "\rآيا مي خواهيد تمامي کالاهاي تعريف شده براي سيستم در انبار جديد ايجاد شود؟",
                              "تمامي کالاهاي تعريف شده براي سيستم به درستي براي انبار جديد ايجاد شد"}));
        // Tagged() puts the tags back in place of the goods codes the builder made, which gives
        // 152K1 and 152K2. The number 152 also shows that the refused creation before it used up
        // no code: 151 is followed by 152.
        QCOMPARE(b->Tagged(text(QStringLiteral("SELECT string_agg(A_Code || K_Code, ',' ORDER BY K_Code) FROM dbo.Inventory"))),
                 QStringLiteral("152K1,152K2"));
        // coalesce makes a missing keeper '-', so a keeper stored as an empty string would fail
        // here.
        QCOMPARE(text(QStringLiteral("SELECT coalesce(M_PCode, '-') FROM dbo.AnbarID WHERE A_Code = '152'")), QStringLiteral("-"));
    }

    // Screens of earlier folders (the goods editor's warehouse page) create through core's
    // contract the same cycle: numbering, messages, the name to place their list on.
    void creationThroughCoresContract()
    {
        WarehouseCreatorPeer() = nullptr;   // another class of this program may have registered it
        QCOMPARE(CreateWarehouse(nullptr).code, QString());  // nothing registered: nothing shown
        // From here on CreateWarehouse finds a creator; the same call returned an empty code just
        // before.
        RegisterWarehouseScreens();
        qxtest::DialogScript script;
        script.Do(fill(QStringLiteral(" انبار کالای امانی "), 0, QStringLiteral("100001"))).Answer(mrClose);
        const TWarehouseCreated made = CreateWarehouse(nullptr);
        // The name comes back without the outer spaces it was typed with, ready for the caller to
        // look it up.
        QCOMPARE(made.name, QStringLiteral("انبار کالای امانی"));
        QCOMPARE(made.code, QStringLiteral("151"));
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarCreated}));
        script.Clear();
        // The same name, but written with the Arabic yeh where the first had the Persian one. The
        // refusal shows that names are compared with these letters made equal.
        script.Do(fill(QStringLiteral("انبار کالاي اماني"), 0, QStringLiteral("100001"))).Answer(mrClose);
        const TWarehouseCreated again = CreateWarehouse(nullptr);
        // After a refusal the name is still returned as typed, while the code is empty. A caller
        // therefore tells a creation by the code and can place its list on the existing warehouse
        // by the name.
        QCOMPARE(again.name, QStringLiteral("انبار کالاي اماني"));
        QCOMPARE(again.code, QString());
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarNameTaken}));
        // The peer is shared by the whole test program, so it is cleared for the classes that run
        // after this one.
        WarehouseCreatorPeer() = nullptr;
    }

    // OK without a keeper, Yes to the question: the dialog stays open on the keeper list.
    void keeperQuestionKeepsTheDialogOpen()
    {
        TFAnbarId_NE d;
        d.E_Name->setText(QStringLiteral("انبار"));
        qxtest::DialogScript script;
        script.Answer(mrYes);
        // Validate() is called directly, without showing the dialog. False means the dialog may
        // not close; answering No instead lets the warehouse be saved without a keeper, as
        // createWithItsMessages shows.
        QVERIFY(!d.Validate());
        QCOMPARE(script.Texts(), QStringList{kAskAnbarKeeper});
        // With no active personnel, it is first told to define one (no personnel dialog yet).
        exec(QStringLiteral("UPDATE dbo.Personnel SET P_IsActice = false"));
        TFAnbarId_NE e;
        e.E_Name->setText(QStringLiteral("انبار"));
        script.Clear();
        // The third box appears only while no personnel form is registered. Qt Test runs the slots
        // in the order they are declared, so this test must stay above keeperQuickCreation, which
        // registers one.
        script.Answer(mrYes).Answer(mrClose).Answer(mrClose);
        QVERIFY(!e.Validate());
        QCOMPARE(script.Texts(), (QStringList{kAskAnbarKeeper, kMsgDefineKeeperFirst, kMsgPersonnelUnavailable}));
        // No name: refused first.
        TFAnbarId_NE n;
        script.Clear();
        script.Answer(mrClose);
        // The keeper is missing here too, yet a single message appears: the name is checked first
        // and ends the validation.
        QVERIFY(!n.Validate());
        QCOMPARE(script.Texts(), QStringList{kMsgAnbarName});
    }

    // Esc with a name typed asks first; without a name it closes at once.
    void escapeAsksWhenANameIsTyped()
    {
        TFAnbarId_NE d;
        d.show();
        // The test asks isVisible() before and after the key, so the dialog has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.E_Name->setText(QStringLiteral("انبار"));
        qxtest::DialogScript script;
        script.Answer(mrNo);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        script.Answer(mrYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        // The result is mrAbort and not QDialog::Rejected, so a caller can recognise this way out.
        QCOMPARE(d.result(), int(mrAbort));
        // The script was not cleared between the two key presses, so both questions are counted:
        // one for No, one for Yes.
        QCOMPARE(script.Texts(), QStringList(2, QStringLiteral("تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد")));
        TFAnbarId_NE e;
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QTest::keyClick(&e, Qt::Key_Escape);
        QVERIFY(!e.isVisible());
        // Still two texts: the empty dialog closed without asking.
        QCOMPARE(script.Texts().size(), 2);
    }

    void editRefusedByNegativeStock()
    {
        // A stock below zero, as no document of the year leaves one.
        b->Goods({.tag = "K1", .name = "پیچ"});
        // Warehouse 100 has its stock control off, so the row at -1 is allowed to stand until
        // someone turns the control on.
        exec(QStringLiteral("INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('100', '%1', -1)").arg(b->Code("K1")));
        TFAnbarId f;
        QVERIFY(f.MsAnbar.Locate(u"A_Code", QStringLiteral("100")));
        qxtest::DialogScript script;
        QStringList seen;
        // The edit changes all three values at once and turns the control on, from index 0 to 1,
        // which is the part that is refused.
        script.Do(fill(QStringLiteral("مرکزی نو"), 1, QStringLiteral("100002"), &seen)).Answer(mrClose);
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(seen, (QStringList{"ايجاد و اصلاح انبار", "مرکزی", "100001", "0"}));
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarNegative}));
        // The refusal covers the whole edit: the new name and keeper are not written either.
        QCOMPARE(text(QStringLiteral("SELECT A_Name || ':' || M_PCode || ':' || CtrlMojodi FROM dbo.AnbarID WHERE A_Code = '100'")),
                 QStringLiteral("مرکزی:100001:false"));
        // Name and keeper with the control kept are written.
        script.Clear();
        // The stock is still -1. The same name and keeper now pass because the control stays at 0.
        script.Do(fill(QStringLiteral("مرکزی نو"), 0, QStringLiteral("100002"))).Answer(mrClose);
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarChanged}));
        QCOMPARE(text(QStringLiteral("SELECT A_Name || ':' || M_PCode || ':' || CtrlMojodi FROM dbo.AnbarID WHERE A_Code = '100'")),
                 QStringLiteral("مرکزی نو:100002:false"));
        // A row gone meanwhile.
        script.Clear();
        // Deletes the row while the dialog is already open, then runs the action made by fill() by
        // hand on the same dialog, so the loss is met on saving and not on opening.
        script.Do([&](QDialog& d) {
                  exec(QStringLiteral("DELETE FROM dbo.AnbarID WHERE A_Code = '150'"));
                  fill(QStringLiteral("x"), 0, QStringLiteral("100001"))(d);
              })
            .Answer(mrClose);
        // The list was read before the deletion, so 150 can still be found in it.
        QVERIFY(f.MsAnbar.Locate(u"A_Code", QStringLiteral("150")));
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(script.Texts(), (QStringList{"", "اطلاعات انبار مورد نظر در شبکه اطلاعاتي حذف شده است"}));
    }

    void deleteAskedAgainWithGoods()
    {
        // The goods item is linked to 150 but has no documents, which is the case the second
        // question describes.
        b->Goods({.tag = "K1", .name = "پیچ", .warehouses = {"150"}});
        TFAnbarId f;
        QVERIFY(f.MsAnbar.Locate(u"A_Code", QStringLiteral("150")));
        qxtest::DialogScript script;
        // Two confirmations and the closing message. The second question comes only because the
        // warehouse holds goods.
        script.Answer(mrYes).Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(), (QStringList{"مطمئن به حذف اين انبار هستيد؟",
                                              "انبار مورد نظر داراي کالا است ولي براي هيچ يک از کالاها کارکردي ثبت نشده است\r"
                                              "ايا ميخواهيد انبار انبار مورد نظر با تمام کالاهايش حذف شود؟",
                                              kMsgAnbarDeleted}));
        QCOMPARE(qxtest::Column(f.MsAnbar, u"A_Code"), QStringList{"100"});
        // The last one below '900'.
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        // 900 and 999 are still in the table but do not count as remaining warehouses, so 100 is
        // refused after the first Yes.
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(), (QStringList{"مطمئن به حذف اين انبار هستيد؟", "تنها اين انبار در سيستم وجود دارد ، نمي توان ان را حذف نماييد"}));
    }

    void keeperQuickCreation()
    {
        // The creation looks the personnel form up by this name. The factory returns a new dialog
        // with the given owner as its parent.
        RegisterForm(QStringLiteral("TFPersonnel_NE"), [](QWidget* owner) -> QWidget* { return new StandInPersonnel(owner); });
        TFAnbarId_NE d;
        qxtest::DialogScript script;
        QStringList seen;
        script
            .Do([&](QDialog& dlg) {
                auto& p = static_cast<StandInPersonnel&>(dlg);
                // Collected before anything is typed, so these are the values the creation itself
                // set up: page, radio indexes, end date and the hidden button.
                seen = {p.windowTitle(), p.at<QTabWidget>("Not_Serch")->currentWidget()->objectName(),
                        QString::number(p.at<ui::RadioGroup>("rdbgsex")->ItemIndex()),
                        QString::number(p.at<ui::RadioGroup>("rdbgtaahol")->ItemIndex()), p.at<QLineEdit>("txtEDate")->text(),
                        p.at<QPushButton>("btnagainLoud")->isHidden() ? "hidden" : "shown"};
                p.at<QLineEdit>("txtname")->setText(QStringLiteral(" علی کریمی "));
                p.at<QLineEdit>("txtmeli")->setText(QStringLiteral("0012345678"));
                p.at<ui::CurrencyEdit>("CxSalaryRate")->SetValue(Currency(1500000));
                useRadio(p, "rdbgsex", 1);
                // The source of the person travels as dynamic properties of the dialog. With the
                // kind GUYS the code G7 reaches the procedure as D_G_Code, recorded as g, while sh
                // stays null.
                p.setProperty("PersonnelSourceKind", QStringLiteral("GUYS"));
                p.setProperty("PersonnelSourceCode", QStringLiteral("G7"));
                p.accept();
            })
            .Answer(mrClose);
        d.S_PersonnelClick();
        QCOMPARE(seen, (QStringList{"ايجاد پرسنل", "CREATE", "0", "0", DateToFarsiStr(sys::Clock::Today()), "hidden"}));
        QCOMPARE(script.Texts(), (QStringList{"", kMsgPersonnelCreated}));
        // jsonb orders keys by length and then by bytes, so g and sh come first and taahol last,
        // whatever order the procedure built them in. Empty text boxes arrive as null, an empty
        // child count as 0. The code 100003 follows 100002, the highest one init() wrote.
        QCOMPARE(text(QStringLiteral("SELECT Args::text FROM dbo.TestPersonnelCalls")),
                 QStringLiteral("{\"g\": \"G7\", \"sh\": null, \"sex\": true, \"tel\": null, \"code\": \"100003\", \"name\": \"علی کریمی\", "
                                "\"child\": 0, \"edate\": \"%1\", \"fname\": null, \"ncode\": \"0012345678\", \"title\": null, "
                                "\"salary\": 1500000.0000, \"status\": 3, \"taahol\": false}")
                     .arg(sys::Clock::Today().toString(Qt::ISODate)));
        // The new person is chosen as keeper at once, so the keeper list was read again after the
        // creation.
        QCOMPARE(d.L_Keeper->KeyValue().toString(), QStringLiteral("100003"));

        // The procedure's refusals and the keys it may break.
        const std::pair<const char*, QString> cases[] = {
            {"-8", QStringLiteral("با کد والدي که براي ايجاد پرسنل استفاده مي شود کارشده است")},
            {"-3", QStringLiteral("اين کد قبلا استفاده شده لطفا از کد ديگري براي ايجاد پرسنل جديد استفاده کنيد")},
            {"-2", QStringLiteral("اين نام قبلا استفاده شده لطفا از نام ديگري براي ايجاد پرسنل جديد استفاده کنيد")},
            {"-1", QStringLiteral("رويکرد خطا در هنگام ساخت پرسنل جديد")},
            {"-4", QStringLiteral("رويکرد خطا در هنگام ساخت پرسنل جديد")},
            {"PK_Personal", QStringLiteral("کد پرسنل نمي توان تکراري باشد")},
            {"IX_Personal", QStringLiteral("نام پرسنل نمي توان تکراري باشد")},
            {"IX_Personnel_Acc", QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است")},
        };
        // The numbers are return values of the procedure, the names are constraints reported with
        // a unique violation. -1 and -4 share one general message.
        for (const auto& [answer, message] : cases) {
            exec(QStringLiteral("SELECT set_config('qxtest.personnel', '%1', false)").arg(QString::fromLatin1(answer)));
            script.Clear();
            script.Do([](QDialog& dlg) {
                      static_cast<StandInPersonnel&>(dlg).at<QLineEdit>("txtname")->setText(QStringLiteral("دیگر"));
                      dlg.accept();
                  })
                .Answer(mrClose);
            // The same warehouse dialog is used throughout, so the keeper chosen by the successful
            // creation is there to be lost.
            d.S_PersonnelClick();
            QCOMPARE(script.Texts(), (QStringList{"", message}));
            // A refused creation leaves the earlier choice of keeper alone.
            QCOMPARE(d.L_Keeper->KeyValue().toString(), QStringLiteral("100003"));
        }
    }

    // The shelves button opens the registered shelves screen with the warehouse, and
    // nothing while none is registered; without the right it is refused.
    void shelvesThroughTheRegistry()
    {
        TFAnbarId f;
        QVERIFY(f.MsAnbar.Locate(u"A_Code", QStringLiteral("150")));
        qxtest::DialogScript script;
        // A registration lasts as long as the program, so the case without a shelves screen can be
        // tried only if nothing has registered one yet.
        if (!IsFormRegistered(QStringLiteral("TF_AnbarPart"))) {
            QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
            QCOMPARE(script.ShownDialogs().size(), 0);
        }
        RegisterForm(QStringLiteral("TF_AnbarPart"), [](QWidget* owner) -> QWidget* { return new StandInParts(owner); });
        // The properties are read while the dialog is open, then reject() ends the modal loop so
        // that the key press below can return.
        script.Do([](QDialog& d) {
            gPartsOpened = {d.property("AnbarId").toString(), d.property("AnbarName").toString(), d.property("Page").toString()};
            d.reject();
        });
        QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(gPartsOpened, (QStringList{"150", "فروشگاه", "Define"}));
        qxtest::Kept<bool> right(UserAccess.F_SectionAnbar);
        UserAccess.F_SectionAnbar = false;
        script.Clear();
        script.Answer(mrClose);
        // Calls the handler directly, past the state of the button, so this checks the handler's
        // own test of the right. The disabled button is covered by the next test.
        f.PartClick();
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
    }

    // The shelves command on the list base, driven by its button and Ctrl+F2 on a window on
    // screen: off without the shelves right, the list's own text without a warehouse, the
    // base's text for a warehouse deleted meanwhile (and nothing opened).
    void shelvesFollowTheRightAndTheRow()
    {
        RegisterForm(QStringLiteral("TF_AnbarPart"), [](QWidget* owner) -> QWidget* { return new StandInParts(owner); });
        TFAnbarId f;
        f.show();
        // Mouse clicks and keys are sent to real widgets here, so the window has to be on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.MsAnbar.Locate(u"A_Code", QStringLiteral("150")));
        qxtest::DialogScript script;
        {
            // The braces end the life of the kept value, so the right is back before
            // UpdateActions() below expects the button enabled.
            qxtest::Kept<bool> right(UserAccess.F_SectionAnbar);
            UserAccess.F_SectionAnbar = false;
            // Changing the right does not touch the button by itself; its state is worked out
            // again here.
            f.UpdateActions();
            QVERIFY(!f.B_Part->isEnabled());
            QTest::mouseClick(f.B_Part, Qt::LeftButton);
            // The key is tried as well as the button, because a shortcut could work while the
            // button is off.
            QTest::keyClick(f.Grid, Qt::Key_F2, Qt::ControlModifier);
            QVERIFY(script.ShownDialogs().isEmpty());
        }
        f.UpdateActions();
        QVERIFY(f.B_Part->isEnabled());
        // Deleted by another user since the list was read.
        exec(QStringLiteral("DELETE FROM dbo.AnbarID WHERE A_Code = '150'"));
        script.Answer(mrClose);
        // The list still shows 150, as it was not read again, so the button is on and the missing
        // row is noticed only when the command runs.
        QTest::mouseClick(f.B_Part, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgRowGoneMeanwhile});
        // No dialog beyond the scripted message appeared, so the shelves screen was not opened.
        QVERIFY(script.Unexpected().isEmpty());
        // No warehouse the user may see: the button stays and says so.
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("900"));
        // The user's list names only 900, which the limit at 900 leaves out, so the grid is empty.
        f.OpenWithVisibility();
        QVERIFY(f.MsAnbar.IsEmpty());
        // An empty list does not switch the button off, unlike a missing right; the user gets the
        // message instead.
        QVERIFY(f.B_Part->isEnabled());
        script.Clear();
        script.Answer(mrClose);
        QTest::keyClick(f.Grid, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgNoAnbar});
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
    }

    // The grid's exports follow the group's switch; the file name is the list's.
    void exportsFollowTheGroupSwitch()
    {
        TFAnbarId f;
        QCOMPARE(f.Grid->ExportName(), QStringLiteral("لیست انبارها"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("anbar.txt"));
        // The switch is asked at the time of the export, so it can be changed after the grid
        // exists.
        grid::SetExportAllowed([] { return false; });
        QVERIFY(!grid::ExportGridToFile(*f.Grid, path, grid::ExportFormat::Text));
        // A refused export must not leave even an empty file behind.
        QVERIFY(!QFile::exists(path));
        // The switch belongs to the whole program; a null function lifts the restriction for this
        // test and the later ones.
        grid::SetExportAllowed(nullptr);
        QVERIFY(grid::ExportGridToFile(*f.Grid, path, grid::ExportFormat::Text));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One exported row of warehouse 100, read as UTF-8: keeper, control, name and code,
        // separated by semicolons.
        QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("رضا;ندارد;مرکزی;100")));
    }

    // In branch mode the warehouses are the central office's: nothing but closing.
    void branchModeOnlyReads()
    {
        qxtest::Kept<bool> branch(&TInstallation::BranchMode);
        // Set before the list is constructed, so the buttons are judged from the start in branch
        // mode.
        SetInstallationValue(&TInstallation::BranchMode, true);
        TFAnbarId f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Inside this loop b is the button and hides the builder member of the same name.
        for (QPushButton* b : {f.B_New, f.B_Edit, f.B_Delete, f.B_Part})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        QVERIFY(f.B_Back->isEnabled());
        qxtest::DialogScript script;
        // The keys are pressed on the window itself, since disabled buttons alone do not prove
        // that the shortcuts are off too.
        QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
        QTest::keyClick(&f, Qt::Key_F2);
        QTest::keyClick(&f, Qt::Key_F4);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(script.ShownDialogs().size(), 0);
        // The four warehouses init() wrote, counted in the table and not in the list, which leaves
        // out 900 and 999.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.AnbarID")), QStringLiteral("4"));
    }
};

// The class declares Q_OBJECT in a .cpp file, so the moc output has to be included below it.
QX_TEST_CLASS(TstWarehouseScreens)
#include "tst_warehouse_screens.moc"
