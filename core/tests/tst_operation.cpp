// Declared operations and the screen bases that run them: what a status does (success,
// listed and unlisted failures, 0 where success is above 0), database errors shown and
// logged once, the transaction of one run and of a batch, the activity record; the list
// screen's refresh, locate and closing message, its rights per command; the edit dialog's
// field map.

#include "core/UActivity.h"
#include "core/UChanges.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "platform/db/Quantity.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTest>

namespace {

// A procedure in the shape the screens call: writes its row, then answers the status asked
// for (or fails as asked).
const char* kProcedure = R"SQL(
    CREATE TABLE dbo.T_Op (Code text CONSTRAINT UQ_T_Op_Code UNIQUE, Note text);
    CREATE FUNCTION dbo.T_Op_Run(Code text, Note text, Answer integer) RETURNS integer
    LANGUAGE plpgsql AS $$
    BEGIN
        INSERT INTO dbo.T_Op (Code, Note) VALUES (T_Op_Run.Code, T_Op_Run.Note);
        IF Answer = 99 THEN
            RAISE EXCEPTION 'the run was refused';
        END IF;
        IF Answer = 98 THEN
            RAISE EXCEPTION 'no right' USING ERRCODE = 'insufficient_privilege';
        END IF;
        RETURN Answer;
    END $$;
)SQL";

TOperation operation(TSuccess success = TSuccess::Positive)
{
    return {
        .procedure = QStringLiteral("T_Op_Run"),
        .args = {"Code", OrNull("Note"), TArg("Answer", "Status")},
        .success = success,
        .outcomes = {{-1, "کد تکراري است"}, {0, "صفر"}, {3, "سه"}},
        .failure = QStringLiteral("خطای عمومی"),
        .error = QStringLiteral("خطا در پایگاه داده"),
        .keys = {{"UQ_T_Op_Code", QStringLiteral("این کد قبلاً ثبت شده")}},
        .activity = {AcKindCreate, QStringLiteral("ایجاد آزمایشی"), QStringLiteral("Code")},
        .done = QStringLiteral("انجام شد"),
        .locate = QStringLiteral("Code"),
    };
}

// A dialog of one code box and one note box.
class OpDialog : public TEditDialog {
public:
    QLineEdit* code = Row(QStringLiteral("کد:"), QStringLiteral("Code"), new QLineEdit, TFieldKind::Text);
    QLineEdit* note = Row(QStringLiteral("شرح:"), QStringLiteral("Note"), new QLineEdit, TFieldKind::Text);
    explicit OpDialog(QWidget* owner) : TEditDialog(owner) { Require(code, QStringLiteral("کد را وارد کنيد")); }
};

// The declared flow over T_Op: new and edit in the dialog, delete after the question.
class DeclaredList : public TListForm {
public:
    db::Query list;
    TOperation create{.procedure = QStringLiteral("T_Op_Run"),
                      .args = {"Code", OrNull("Note"), Const("Answer", 1)},
                      .keys = {{"UQ_T_Op_Code", QStringLiteral("این کد قبلاً ثبت شده"), "Code"}},
                      .locate = QStringLiteral("Code"),
                      .changes = {QStringLiteral("T_Op")}};
    TOperation remove{.preset = TOpPreset::Delete,
                      .statement = QStringLiteral("DELETE FROM dbo.T_Op WHERE Code = :Code"),
                      .args = {"Code"},
                      .done = QStringLiteral("حذف شد"),
                      .changes = {QStringLiteral("T_Op")}};
    explicit DeclaredList(db::Connection& c)
    {
        setObjectName(QStringLiteral("FDeclared"));
        list.SetConnection(&c);
        list.SetSQL(QStringLiteral("SELECT Code, Note FROM dbo.T_Op ORDER BY Code"));
        SetListDataSet(&list, QStringLiteral("Code"));
        OpenList();
        SetRecordCommands<OpDialog>(create, create, remove, QStringLiteral("حذف شود؟"));
    }
};

class OpList : public TListForm {
public:
    db::Query list;
    int refreshed = 0;
    explicit OpList(db::Connection& c) : TListForm(nullptr, CmdNew | CmdEdit | CmdDelete | CmdPrint | CmdRefresh)
    {
        setObjectName(QStringLiteral("FOpList"));
        list.SetConnection(&c);
        list.SetSQL(QStringLiteral("SELECT Code, Note FROM dbo.T_Op ORDER BY Code"));
        SetListDataSet(&list, QStringLiteral("Code"));
        OpenList();
    }
    QStringList calls;
    void NewRecord() override { calls << "new"; }
    void DeleteRecord() override { calls << "delete"; }
};

} // namespace

class TstOperation : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString rows() { return w->yearValue(QStringLiteral("SELECT string_agg(Code || ':' || coalesce(Note, '<null>'), ',' ORDER BY Code) FROM T_Op")).toString(); }
    int activities() { return w->yearValue(QStringLiteral("SELECT count(*) FROM UsersActivity")).toInt(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("operation"));
        w->year(QString::fromUtf8(kProcedure));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { w->year(QStringLiteral("DELETE FROM T_Op; DELETE FROM UsersActivity")); }

    void statuses_data()
    {
        QTest::addColumn<int>("success");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        const int positive = int(TSuccess::Positive), nonNegative = int(TSuccess::NonNegative);
        QTest::newRow("success") << positive << 1 << int(TOpResult::Done) << QString();
        QTest::newRow("success with its own text") << positive << 3 << int(TOpResult::Done) << "سه";
        QTest::newRow("unlisted success") << positive << 7 << int(TOpResult::Done) << QString();
        QTest::newRow("listed failure") << positive << -1 << int(TOpResult::Refused) << "کد تکراري است";
        QTest::newRow("unlisted failure") << positive << -8 << int(TOpResult::Refused) << "خطای عمومی";
        QTest::newRow("0 where success is above 0") << positive << 0 << int(TOpResult::Refused) << "صفر";
        QTest::newRow("0 where it is a success") << nonNegative << 0 << int(TOpResult::Done) << "صفر";
    }
    void statuses()
    {
        QFETCH(int, success);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        qxtest::KeptSession keep;
        w->LoggedIn(QStringLiteral("5001"));
        qxtest::DialogScript script;
        if (!shown.isEmpty())
            script.Answer(mrOk);
        const TOpResult r = RunOperation(operation(TSuccess(success)), {{"Code", "A1"}, {"Note", "x"}, {"Status", status}},
                                         QStringLiteral("FTest"));
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.code, status);
        QCOMPARE(script.Texts(), shown.isEmpty() ? QStringList() : QStringList{shown});
        // A success is kept with its activity record; a failure leaves nothing written.
        QCOMPARE(rows(), r.Ok() ? QStringLiteral("A1:x") : QString());
        QCOMPARE(activities(), r.Ok() ? 1 : 0);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void databaseErrors()
    {
        // The screen's own entries (the connection writes one of its own besides).
        const auto logged = w->log().count(QStringLiteral("(FTest)"));
        qxtest::DialogScript script;
        // A refusal raised by the server: the error text, once, and the log.
        script.Answer(mrOk);
        TOpResult r = RunOperation(operation(), {{"Code", "A1"}, {"Note", QVariant()}, {"Status", 99}}, QStringLiteral("FTest"));
        QCOMPARE(int(r.kind), int(TOpResult::Failed));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("خطا در پایگاه داده")});
        QCOMPARE(rows(), QString());
        QCOMPARE(w->log().count(QStringLiteral("(FTest)")), logged + 1);
        QVERIFY(w->log().contains(QStringLiteral("the run was refused")));
        // A unique key broken: its own text.
        w->year(QStringLiteral("INSERT INTO T_Op (Code) VALUES ('A1')"));
        script.Clear();
        script.Answer(mrOk);
        r = RunOperation(operation(), {{"Code", "A1"}, {"Note", QVariant()}, {"Status", 1}}, QStringLiteral("FTest"));
        QCOMPARE(int(r.kind), int(TOpResult::Failed));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("این کد قبلاً ثبت شده")});
        // With the detail: the server's state and message after the text.
        TOperation detailed = operation();
        detailed.keys.clear();
        detailed.errorDetail = true;
        script.Clear();
        script.Answer(mrOk);
        RunOperation(detailed, {{"Code", "A1"}, {"Note", QVariant()}, {"Status", 1}}, QStringLiteral("FTest"));
        QVERIFY(script.LastText().startsWith(QStringLiteral("خطا در پایگاه داده\r\n23505\r\n")));
        // Work outside an operation: the message given, or the server's own; logged once.
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        const auto before = w->log().count(QStringLiteral("(FRead)"));
        auto fail = [this] { w->year(QStringLiteral("SELECT no_such_column FROM T_Op")); };
        QVERIFY(!TryDatabase(QStringLiteral("FRead"), QStringLiteral("خواندن نشد"), fail));
        QVERIFY(!TryDatabase(QStringLiteral("FRead"), QString(), fail));
        QVERIFY(TryDatabase(QStringLiteral("FRead"), QString(), [] {}));
        QCOMPARE(script.Texts().first(), QStringLiteral("خواندن نشد"));
        QVERIFY(script.Texts().last().contains(QStringLiteral("no_such_column")));
        QCOMPARE(w->log().count(QStringLiteral("(FRead)")), before + 2);
    }

    // A batch: each record under a savepoint of one transaction, so that a refused or
    // failing record leaves nothing while the others are kept; the texts come after the
    // commit, in order; a refused right ends the whole run.
    void aBatchTriesEachRecordOnItsOwn()
    {
        qxtest::KeptSession keep;
        w->LoggedIn(QStringLiteral("5001"));
        qxtest::DialogScript script;
        bool openWhileShown = false;
        const auto answer = [&](QDialog& d) {
            openWhileShown = openWhileShown || w->co().InTransaction();
            d.done(mrOk);
        };
        script.Do(answer).Do(answer);
        const QList<TRecord> records = {{{"Code", "A1"}, {"Note", QVariant()}, {"Status", 3}},
                                        {{"Code", "A2"}, {"Note", QVariant()}, {"Status", -1}},
                                        {{"Code", "A3"}, {"Note", QVariant()}, {"Status", 99}},
                                        {{"Code", "A4"}, {"Note", QVariant()}, {"Status", 1}}};
        QList<TOpResult> r = RunOperationBatch(operation(), records, QStringLiteral("FTest"));
        QCOMPARE(r.size(), 4);
        QVERIFY(r[0].Ok() && r[3].Ok());
        QCOMPARE(int(r[1].kind), int(TOpResult::Refused));
        QCOMPARE(r[1].code, -1);
        QCOMPARE(int(r[2].kind), int(TOpResult::Failed));
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("کد تکراري است"), QStringLiteral("خطا در پایگاه داده")}));
        QVERIFY(!openWhileShown);
        QCOMPARE(rows(), QStringLiteral("A1:<null>,A4:<null>"));
        QCOMPARE(activities(), 2);
        // The successes' own texts when asked for.
        w->year(QStringLiteral("DELETE FROM T_Op"));
        script.Clear();
        script.Answer(mrOk).Answer(mrOk).Answer(mrOk);
        RunOperationBatch(operation(), records, QStringLiteral("FTest"), true);
        QCOMPARE(script.Texts().first(), QStringLiteral("سه"));
        QCOMPARE(script.Texts().size(), 3);
        // A refused right: nothing of the run is kept, the error is shown once.
        w->year(QStringLiteral("DELETE FROM T_Op"));
        script.Clear();
        script.Answer(mrOk);
        r = RunOperationBatch(operation(), {{{"Code", "B1"}, {"Note", QVariant()}, {"Status", 1}}, {{"Code", "B2"}, {"Note", QVariant()}, {"Status", 98}},
                                            {{"Code", "B3"}, {"Note", QVariant()}, {"Status", 1}}},
                              QStringLiteral("FTest"));
        QCOMPARE(r.size(), 3);
        for (const TOpResult& one : r)
            QCOMPARE(int(one.kind), int(TOpResult::Failed));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("خطا در پایگاه داده")});
        QCOMPARE(rows(), QString());
        QVERIFY(script.Unexpected().isEmpty());
    }

    void argumentsFromTheRecord()
    {
        qxtest::DialogScript script;
        // An empty note goes as NULL; the status comes from the record's own field name.
        RunOperation(operation(), {{"Code", "B1"}, {"Note", "  "}, {"Status", 1}}, QStringLiteral("FTest"));
        RunOperation(operation(), {{"Code", "B2"}, {"Note", "y"}, {"Status", 1}}, QStringLiteral("FTest"));
        QCOMPARE(rows(), QStringLiteral("B1:<null>,B2:y"));
        // A statement takes its parameters from the record by name.
        const TOperation del{.statement = QStringLiteral("DELETE FROM dbo.T_Op WHERE Code = :Code"), .failure = QStringLiteral("x")};
        QVERIFY(RunOperation(del, {{"Code", "B1"}}, QStringLiteral("FTest")).Ok());
        QCOMPARE(rows(), QStringLiteral("B2:y"));
        QCOMPARE(OutcomeText(operation(), 5), QStringLiteral("انجام شد"));
        QCOMPARE(OutcomeText(operation(), -5), QStringLiteral("خطای عمومی"));
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    // BindParams: a record's values into a statement and a procedure by name, every kind
    // as one ParamByName of it would bind it; a parameter without its field, or a field
    // without its parameter, is refused before anything is sent.
    void valuesBoundByName()
    {
        db::Query q(&w->co());
        q.SetSQL(QStringLiteral("SELECT :Code::text || '|' || coalesce(:Note::text, '<null>') || '|' || :Price::numeric(19,4) "
                                "|| '|' || :Qty::numeric(19,4) || '|' || :Day::date || '|' || :Flag::boolean || '|' || :N::integer AS v"));
        BindParams(q, {{"Code", QStringLiteral("ک۱")},
                       {"Note", QVariant()},
                       {"Price", QVariant::fromValue(Currency::FromRials(1250))},
                       {"Qty", Quantity::FromValue(QStringLiteral("2.5")).ToValue()},
                       {"Day", QDate(2024, 3, 20)},
                       {"Flag", true},
                       {"n", qint64(7)}});
        q.Open();
        QCOMPARE(q.FieldByName(u"v").AsString(), QStringLiteral("ک۱|<null>|1250.0000|2.5000|2024-03-20|true|7"));
        q.Close();
        QVERIFY_THROWS_EXCEPTION(db::Error, BindParams(q, {{"Code", "x"}}));
        QVERIFY_THROWS_EXCEPTION(db::Error, BindParams(q, {{"Code", "x"}, {"Note", "y"}, {"Price", 1}, {"Qty", 1}, {"Day", QDate()},
                                                           {"Flag", false}, {"N", 1}, {"Cod", "x"}}));

        db::StoredProc sp(&w->co());
        sp.SetStoredProcName(QStringLiteral("T_Op_Run"));
        BindParams(sp, {{"Code", "P1"}, {"Note", QVariant()}, {"Answer", 4}});
        sp.ExecProc();
        QCOMPARE(sp.ReturnValue().toInt(), 4);
        QCOMPARE(rows(), QStringLiteral("P1:<null>"));
        QVERIFY_THROWS_EXCEPTION(db::Error, BindParams(sp, {{"Kode", "P2"}}));
    }

    void theListRefreshesAndComesToTheRow()
    {
        w->year(QStringLiteral("INSERT INTO T_Op (Code, Note) VALUES ('C1', 'a'), ('C3', 'c')"));
        OpList f(w->co());
        int sharedRefreshed = 0;
        TOperation op = operation();
        op.changes = {QStringLiteral("T_Op")};
        QObject shared;
        changes::Watch(&shared, {QStringLiteral("t_op")}, [&](const QString&) { ++sharedRefreshed; });
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QVERIFY(f.Run(op, {{"Code", "C2"}, {"Note", "b"}, {"Status", 1}}).Ok());
        QCOMPARE(f.list.RecordCount(), 3);
        QCOMPARE(f.list.FieldByName(u"Code").AsString(), QStringLiteral("C2"));
        QCOMPARE(sharedRefreshed, 1);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("انجام شد")});
        // A refusal: its text, no closing message, the current row stays.
        script.Clear();
        script.Answer(mrOk);
        QVERIFY(!f.Run(op, {{"Code", "C9"}, {"Note", QVariant()}, {"Status", -1}}).Ok());
        QCOMPARE(sharedRefreshed, 1);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("کد تکراري است")});
        QCOMPARE(f.list.FieldByName(u"Code").AsString(), QStringLiteral("C2"));
        QCOMPARE(f.CurrentRecord().Text(u"note"), QStringLiteral("b"));
    }

    void rightsPerCommand()
    {
        w->year(QStringLiteral("INSERT INTO T_Op (Code, Note) VALUES ('R1', 'a')"));
        OpList f(w->co());
        bool mayCreate = false;
        f.SetRight(TListForm::CmdNew, [&] { return mayCreate; });
        f.SetRight(TListForm::CmdDelete, [] { return false; }, TRefusal::Screen);
        f.SetRight(TListForm::CmdExport, [] { return false; });
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(!f.B_New->isEnabled());
        QVERIFY(!f.B_Delete->isEnabled());
        QVERIFY(f.B_Edit->isEnabled());
        QVERIFY(!f.Grid->CanExport());
        // The key does nothing; a call however made is refused with the refusal's text.
        qxtest::DialogScript script;
        f.Grid->setFocus();
        QTest::keyClick(f.Grid, Qt::Key_F2);
        QVERIFY(script.ShownDialogs().isEmpty());
        script.Answer(mrOk).Answer(mrOk);
        f.RunCommand(TListForm::CmdNew);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(), (QStringList{kOperationRefusal, kScreenRefusal}));
        QVERIFY(f.calls.isEmpty());
        // The right given: button, key and command work again.
        mayCreate = true;
        f.ApplyRights();
        QVERIFY(f.B_New->isEnabled());
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Grid->setFocus();
        QTest::keyClick(f.Grid, Qt::Key_F2);
        QCOMPARE(f.calls, QStringList{"new"});
    }

    // The declared flow: no row, no command; a refused save keeps the dialog and the typing
    // and focuses the refused box; a row another user deleted is told and nothing opens;
    // the list reads itself again when another screen announces its table.
    void declaredCommands()
    {
        DeclaredList f(w->co());
        f.show();
        QVERIFY(!f.B_Edit->isEnabled() && !f.B_Delete->isEnabled() && f.B_New->isEnabled());
        qxtest::DialogScript script;
        f.RunCommand(TListForm::CmdEdit);
        QVERIFY(script.ShownDialogs().isEmpty());
        // New: an empty code refused by the dialog itself, then a code taken meanwhile.
        w->year(QStringLiteral("INSERT INTO T_Op (Code, Note) VALUES ('D1', 'a')"));
        QString typed;
        bool codeFocused = false;
        script.Do([](QDialog& d) { static_cast<OpDialog&>(d).Confirm(); })
            .Answer(mrOk)
            .Do([](QDialog& d) {
                static_cast<OpDialog&>(d).code->setText(QStringLiteral("D1"));
                static_cast<OpDialog&>(d).note->setText(QStringLiteral("تازه"));
                static_cast<OpDialog&>(d).Confirm();
            })
            .Answer(mrOk)
            .Do([&](QDialog& d) {
                auto& o = static_cast<OpDialog&>(d);
                typed = o.note->text();
                codeFocused = o.focusWidget() == o.code;
                o.code->setText(QStringLiteral("D2"));
                o.Confirm();
            });
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.Texts(), (QStringList{QString(), QStringLiteral("کد را وارد کنيد"), QStringLiteral("این کد قبلاً ثبت شده"),
                                              QString()}));
        QCOMPARE(typed, QStringLiteral("تازه"));
        QVERIFY(codeFocused);
        QCOMPARE(rows(), QStringLiteral("D1:a,D2:تازه"));
        QCOMPARE(f.CurrentKey(), QStringLiteral("D2"));
        QVERIFY(f.B_Edit->isEnabled() && f.B_Delete->isEnabled());
        // Deleted meanwhile: told, the list read again, no question and no dialog.
        w->year(QStringLiteral("DELETE FROM T_Op WHERE Code = 'D2'"));
        script.Clear();
        script.Answer(mrOk);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(), QStringList{kMsgRowGoneMeanwhile});
        QCOMPARE(f.list.RecordCount(), 1);
        // Delete: the question, then the operation; another screen's announcement reads the list.
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("حذف شود؟"), QStringLiteral("حذف شد")}));
        QVERIFY(!f.B_Edit->isEnabled());
        w->year(QStringLiteral("INSERT INTO T_Op (Code, Note) VALUES ('D3', 'c')"));
        f.WatchTables({QStringLiteral("T_Op")});
        {
            changes::Hold bulk;
            changes::Announce({QStringLiteral("T_Op")});
            changes::Announce({QStringLiteral("t_op")});
            QCOMPARE(f.list.RecordCount(), 0);  // held until the bulk work ends
        }
        QCOMPARE(f.list.RecordCount(), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The engine shows nothing and gives back the text; a field the record lacks fails
    // before anything is sent, and the log names it; a preset's text stands for a missing one.
    void theEngineAndItsTexts()
    {
        qxtest::DialogScript script;
        TOpResult r = PerformOperation(operation(), {{"Code", "E1"}, {"Note", QVariant()}, {"Status", -1}}, {w->co(), {}, QStringLiteral("FTest")});
        QCOMPARE(int(r.kind), int(TOpResult::Refused));
        QCOMPARE(r.text, QStringLiteral("کد تکراري است"));
        QVERIFY(script.ShownDialogs().isEmpty());
        script.Answer(mrOk);
        r = RunOperation(operation(), {{"Code", "E2"}, {"Status", 1}}, QStringLiteral("FTest"));
        QCOMPARE(int(r.kind), int(TOpResult::Failed));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("خطا در پایگاه داده")});
        QVERIFY(w->log().contains(QStringLiteral("the record has no field Note for the argument Note")));
        QCOMPARE(rows(), QString());
        const TOperation preset{.preset = TOpPreset::Change, .procedure = QStringLiteral("T_Op_Run")};
        QCOMPARE(OutcomeText(preset, -1), kMsgChangeFailed);
        QVERIFY(DeclaredOperations().size() > 0);
    }

    // Esc closes a screen in a child window of the main window with its frame, and a
    // screen shown there takes the keyboard.
    void closingTakesTheChildWindow()
    {
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto* f = new DeclaredList(w->co());
        area.addSubWindow(f)->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        QVERIFY(f->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(area.subWindowList().isEmpty());
    }

    void fieldKinds()
    {
        TEditDialog d;
        auto* text = new QLineEdit(&d);
        auto* latin = new ui::LatinEdit(&d);
        auto* date = new ui::SolarDateEdit(&d);
        auto* solar = new ui::SolarDateEdit(&d);
        auto* money = new ui::CurrencyEdit(&d);
        auto* qty = new ui::CurrencyEdit(&d);
        auto* number = new QSpinBox(&d);
        auto* flag = new QCheckBox(&d);
        auto* combo = new QComboBox(&d);
        combo->addItem(QStringLiteral("یک"), QStringLiteral("D"));
        combo->addItem(QStringLiteral("دو"), QStringLiteral("F"));
        auto* radio = new ui::RadioGroup(QString(), {QStringLiteral("فعال"), QStringLiteral("غير فعال")}, &d);
        radio->SetValues({true, false});
        d.Fields.Add("Name", text, TFieldKind::Text)
            .Add("Login", latin, TFieldKind::Latin)
            .Add("From", date, TFieldKind::SolarDate)
            .Add("Day", solar, TFieldKind::SolarText)
            .Add("Price", money, TFieldKind::Money)
            .Add("Qty", qty, TFieldKind::Quantity)
            .Add("Count", number, TFieldKind::Integer)
            .Add("Active", flag, TFieldKind::Boolean)
            .Add("Kind", combo, TFieldKind::Choice)
            .Add("State", radio, TFieldKind::Choice);
        // A row as the server gives it.
        d.Load({{"name", "  علی  "}, {"Login", QVariant()}, {"From", QDateTime(QDate(2024, 3, 20), QTime(0, 0))},
                {"Day", "1403/05/10"}, {"Price", "12500.7500"}, {"Qty", "2.5000"}, {"Count", qint64(7)}, {"Active", true},
                {"Kind", "F"}, {"State", false}});
        QCOMPARE(text->text(), QStringLiteral("  علی  "));
        QCOMPARE(date->text(), QStringLiteral("1403/01/01"));
        QCOMPARE(money->Value(), Currency::FromString(u"12500.75"));
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(radio->ItemIndex(), 1);
        TRecord r;
        d.Store(r);
        QCOMPARE(r.Value(u"Name"), QVariant(QStringLiteral("علی")));      // trimmed
        QVERIFY(r.Value(u"Login").isNull());                               // empty as NULL
        QCOMPARE(r.Value(u"From").toDateTime(), QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
        QCOMPARE(r.Value(u"Day").toString(), QStringLiteral("1403/05/10"));
        QCOMPARE(r.Value(u"Price").value<Currency>(), Currency::FromString(u"12500.75"));
        QCOMPARE(Quantity::FromValue(r.Value(u"Qty")), Quantity::FromString(u"2.5"));
        QCOMPARE(r.Value(u"Count").toLongLong(), qint64(7));
        QCOMPARE(r.Value(u"Active"), QVariant(true));
        QCOMPARE(r.Value(u"Kind"), QVariant(QStringLiteral("F")));
        QCOMPARE(r.Value(u"State"), QVariant(false));
        // Nothing typed or chosen: NULL, a half-typed date too; a box the record does not
        // name keeps what it shows.
        text->clear();
        date->setText(QStringLiteral("14"));
        combo->setCurrentIndex(-1);
        d.Load({{"Login", "ali"}});
        QCOMPARE(latin->text(), QStringLiteral("ali"));
        d.Store(r);
        QVERIFY(r.Value(u"Name").isNull());
        QVERIFY(r.Value(u"From").isNull());
        QVERIFY(r.Value(u"Kind").isNull());
        QCOMPARE(r.Value(u"Day").toString(), QStringLiteral("1403/05/10"));
    }
};

QX_TEST_CLASS(TstOperation)
#include "tst_operation.moc"
