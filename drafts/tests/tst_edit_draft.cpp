// The draft window as a clerk uses it, on the real server: a stored sales order loaded by
// its number and paged through, the refusals of the number box, the party shown, the note,
// description and date changed in place and seen again after reloading; a correction
// started by Insert, a line added and one removed, saved by Ctrl+S under the same number
// with its origin kept; the server's procedures with their codes and rights; cancelling.

#include "drafts/UDraftKind.h"
#include "drafts/UDraftStore.h"
#include "drafts/UEditDraft.h"
#include "drafts/UCDF.h"
#include "warehouse/variants/USeletedKala_Detail.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UTarafHesab.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "invoices/UPreFactor.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Loaded once for the whole class, so later slots depend on these exact goods. G1 is taxed at 9
// and packed 12 to a box, G2 has neither, and so a tax or box result can be told apart by line. V1
// is the visitor that correctAndSave picks in the window.
const char* kEditDraftRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag,
                            Point_Flag, K_PrFo, K_PrKH, HasTax, TaxRate, DutyRate) VALUES
        ('G1', 'پيچ', false, 'I', 12, false, false, false, true, 1000, 800, true, 9, 0),
        ('G2', 'مهره', false, 'I', 0, false, false, false, false, 500, 400, false, 0, 0);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G1'), ('101', 'G2');
    INSERT INTO dbo.Visitor (V_Code, V_Name) VALUES ('V1', 'بازارياب يک');
    INSERT INTO dbo.Visitor_Agreement (V_Code, CalcType, AzDate, TaDate) VALUES ('V1', 'OC', '2000-01-01', '2100-01-01');)";

// The party account draft() stores on each draft. The tests compare it with the window's label and
// with the row left after a discarded correction, where 10100002 is the other account picked.
const QString kDraftParty = QStringLiteral("10100001");

} // namespace

// The slots share one company database, built once and emptied of drafts before each slot by
// init(). Goods, options and rights are not rebuilt, so a slot that alters them has to put them
// back. Two layers are checked: the procedures called directly by SQL, and the window driven by
// keys and clicks, with its results read back from the tables.
class TstEditDraft : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Process-wide values that the slots overwrite are listed in these members. ThisYearIsActive
    // has no entry here, which is why viewAndPage sets it back by hand.
    qxtest::Kept<TAccess> rights_{UserAccess};
    qxtest::Kept<QString> defA_{&TCompanyOptions::Def_A_Code}, user_{&TSession::UserCode};
    qxtest::Kept<bool> tax_{&TCompanyOptions::TaxIsActive};
    qxtest::Kept<quint8> flags_{GroupWorkFlags};
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};

    // All three helpers run on the company's own connection, not on a clerk's session. A null
    // result turns into 0 through toInt() and into an empty string through text(), so a comparison
    // with 0 also accepts null.
    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // A stored draft of the kind with lines of G1 and G2 (Sabte_Draft); its number.
    int draft(const char* kind, const char* type, const QString& exporter = QStringLiteral("APP"))
    {
        // A draft starts as a temporary invoice: the header first, since its Id is needed to add
        // lines, then Sabte_Draft stores it. The pair of kind and type selects the window that can
        // load it: 2/0 is the sales order, 1/1 the sales proforma and 1/0 the purchase proforma.
        const int id = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        value(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, '101', 'G1', K_Qty => 2, Price => 1000)").arg(id));
        value(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, '101', 'G2', K_Qty => 3, Price => 500)").arg(id));
        // The note has to be on the temporary header before Sabte_Draft runs, because the stored
        // draft takes it from there; viewAndPage later reads it in the window.
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Note = 'یادداشت' WHERE Id = %1").arg(id));
        // The first arg() fills %1 with the temporary Id; the call with four strings then fills %2
        // to %5 in a single pass. What comes back is NuDraft, the number a clerk types, and not
        // the Id of the row in H_Draft.
        return value(QStringLiteral("SELECT NuDraft FROM dbo.Sabte_Draft(TmpId => %1, D_Kind => '%2', D_Type => '%3', "
                                    "D_TarafAccCode => '%4', Exporter => '%5')")
                         .arg(id)
                         .arg(QLatin1String(kind), QLatin1String(type), kDraftParty, exporter))
            .toInt();
    }
    // The window has no parent and belongs to the returned pointer. Tests go on reading it after
    // it has closed, for example isVisible() after Escape, so closing must not delete it.
    std::unique_ptr<TFEditDraft> open(Type_Draft kind)
    {
        auto f = std::make_unique<TFEditDraft>(nullptr, TEditDraftOpen{kind});
        f->resize(1100, 720);
        f->show();
        // QVERIFY leaves its function by a plain return, which would not compile in a function
        // returning a pointer, hence the lambda. A failure is recorded, but it ends only the
        // lambda, and the window is still returned.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // A key as the clerk presses it in the active window.
    static void key(TFEditDraft& f, QWidget* on, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Activation comes before the focus, as a widget gets keyboard focus only in the active
        // window, and a dialog answered just before may have taken the activation away.
        QApplication::setActiveWindow(&f);
        on->setFocus();
        QTest::keyClick(on, k, m);
    }
    // Loads the way a clerk does: the number replaces whatever is in the box and Return submits
    // it. During a correction Edit1 is read-only, so this helper is for the viewing state.
    static void load(TFEditDraft& f, const QString& n)
    {
        QApplication::setActiveWindow(&f);
        f.Edit1->setFocus();
        f.Edit1->setText(n);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    // Only message boxes are collected, in the order shown. Other dialogs met by the same script,
    // such as the terms form or the serials window, are skipped, so tests can compare the exact
    // list of texts.
    static QStringList messages(const qxtest::DialogScript& s)
    {
        QStringList out;
        for (const auto& d : s.ShownDialogs())
            if (d.className == QLatin1String("TMsgDlgForm"))
                out << d.text;
        return out;
    }

private slots:
    void initTestCase()
    {
        // The world comes first because exec() and value() go through it. The rows must be in
        // before the lookups below are opened, or warehouse 101 would be absent from them.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("editdraft"));
        w->Chart();
        exec(QString::fromUtf8(kEditDraftRows));
        // Full rights for all three kinds of draft, so a disabled button in a test comes from the
        // condition being tested. viewAndPage takes one right out of F_FoOrder and then restores
        // it.
        for (AccessToAmaliat TAccess::*r : {&TAccess::F_Fo_PishFactor, &TAccess::F_Kh_PishFactor, &TAccess::F_FoOrder})
            UserAccess.*r = AccessToAmaliat::All();
        // The same warehouse that draft() puts on its lines; correctAndSave expects it in the
        // warehouse box once a correction has started.
        SetCompanyOption(&TCompanyOptions::Def_A_Code, QStringLiteral("101"));
        // The company option stays off for the whole run, yet correctionDetails finds the tax box
        // checked: there the tax stored with the draft counts, not this option.
        SetCompanyOption(&TCompanyOptions::TaxIsActive, false);
        SetSessionValue(&TSession::UserCode, QStringLiteral("5000"));
        if (FDM0)
            FDM0->ThisYearIsActive = true;
        FDM1->BuildGoodsLookupSql();
        // The dataset is closed before its parameter changes and reopened after, so that the query
        // runs again with the new value and with the warehouse inserted above.
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
    }
    void cleanupTestCase() { w.reset(); }
    // Runs before each slot. Goods and visitors stay. Queries without a filter, such as the one
    // over D_Draft in failedSaveAndClose, count on the lines going together with their H_Draft
    // header. Emptying UsersActivity lets a slot read only its own activity.
    void init() { exec(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.H_Draft; DELETE FROM dbo.UsersActivity")); }

    // The procedures' codes: a copy for the correction, the write back under the same number
    // keeping the origin, the in-place header, the cancel; each kind's right on the server.
    void procedures()
    {
        // The correction call below names no Exporter, so WEB can appear in the result only if the
        // procedure keeps the origin already stored.
        const int n = draft("2", "0", QStringLiteral("WEB"));
        // The number is quoted in the SQL because the procedure takes it as text: 'x' reaches it
        // and is answered with -1, like an unknown number. The existing number with kind 3 gives
        // -5, so the kind has a code of its own.
        const QString view = QStringLiteral("SELECT return_value FROM dbo.Create_View_Draft('%1', '%2', '%3')");
        QCOMPARE(value(view.arg(99).arg(2).arg(0)).toInt(), -1);
        QCOMPARE(value(view.arg(QStringLiteral("x")).arg(2).arg(0)).toInt(), -1);
        QCOMPARE(value(view.arg(n).arg(3).arg(0)).toInt(), -5);
        // A positive answer is the Id of a temporary copy of the draft. Ordering its lines by
        // RowID checks that the copy keeps their order as well as their quantities.
        const int tmp = value(view.arg(n).arg(2).arg(0)).toInt();
        QVERIFY(tmp > 0);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::int, ' ' ORDER BY RowID) FROM dbo.TmpDFactor "
                                     "WHERE Id = %1").arg(tmp)),
                 QStringLiteral("G1:2 G2:3"));
        // Changed lines and date, written back under the same number.
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'G2'; "
                            "UPDATE dbo.TmpDFactor SET K_Qty1 = 5 WHERE Id = %1; "
                            "UPDATE dbo.TmpHFactor SET Tarikh_faktor = '2026-03-25' WHERE Id = %1")
                 .arg(tmp));
        // Neither the date nor the lines are parameters; the procedure takes them from the
        // temporary invoice changed just above. V9 differs from the fixture's V1, so the visitor
        // found afterwards must be the one passed here.
        const QString correct = QStringLiteral("SELECT return_value FROM dbo.Correction_Draft(TmpId => %1, NuDraft => %2, "
                                               "D_Kind => '2', D_Type => '0', D_TarafAccCode => '%3', V_Code => 'V9', "
                                               "KindOfBalance => 'بصورت نقدي')");
        QCOMPARE(value(correct.arg(tmp).arg(n).arg(kDraftParty)).toInt(), n);
        // One string covers header, lines and terms. The date 2026-03-25 has to appear in both
        // date columns and as the solar date: 1405/01/01 falls on 2026-03-21, so four days later
        // is 1405/01/05. Only G1:5 is left, since G2 was deleted from the copy.
        QCOMPARE(text(QStringLiteral("SELECT h.NuDraft || '/' || h.Exporter || '/' || h.V_Code || '/' || h.D_Tarikh::date || '/' || "
                                     "h.Tarikh_Draft::date || '/' || h.Draft_ShDate || '/' || (SELECT string_agg(d.K_Code || ':' || "
                                     "d.K_Qty1::int, ' ') FROM dbo.D_Draft d WHERE d.Id = h.Id) || '/' || p.KindOfBalance "
                                     "FROM dbo.H_Draft h JOIN dbo.H_PreFactor p ON p.D_Id = h.Id")),
                 QStringLiteral("%1/WEB/V9/2026-03-25/2026-03-25/1405/01/05/G1:5/بصورت نقدي").arg(n));
        // A successful save uses up the temporary invoice, which is why repeating the call with
        // the same Id is refused next.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        // No temporary invoice, no party: -10; a converted draft: -4 at the start and the save.
        QCOMPARE(value(correct.arg(tmp).arg(n).arg(kDraftParty)).toInt(), -10);
        // This copy must be made before the draft is marked as converted, because
        // Create_View_Draft refuses a converted one. The refused save on the next line leaves tmp2
        // in place, so the later -4 is really about the conversion and not about a lacking
        // temporary invoice.
        const int tmp2 = value(view.arg(n).arg(2).arg(0)).toInt();
        QCOMPARE(value(correct.arg(tmp2).arg(n).arg(QString())).toInt(), -10);
        exec(QStringLiteral("UPDATE dbo.H_Draft SET NextStatusKind = 'FO', NuLastStatus = 4"));
        QCOMPARE(value(view.arg(n).arg(2).arg(0)).toInt(), -4);
        QCOMPARE(value(correct.arg(tmp2).arg(n).arg(kDraftParty)).toInt(), -4);
        // For the same converted state these two procedures answer -2, where viewing and
        // correcting answer -4. A caller has to read a code by the procedure that gave it.
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Set_Draft_Header(%1, '2', '0', 'x')").arg(n)).toInt(), -2);
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Del_Draft(%1, 2, 0)").arg(n)).toInt(), -2);
        // The mark is cleared again, or the header change and the cancel further down would be
        // refused as well.
        exec(QStringLiteral("UPDATE dbo.H_Draft SET NextStatusKind = NULL, NuLastStatus = NULL"));
        // A draft without lines: -2.
        exec(QStringLiteral("INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft) VALUES (1, 1, 40)"));
        // The header 40 exists but has no lines, and the answer differs from the -1 of an unknown
        // number.
        QCOMPARE(value(view.arg(40).arg(1).arg(1)).toInt(), -2);
        // In place: NULL leaves a field, the date goes into all three columns.
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Set_Draft_Header(%1, '2', '0', NULL, 'شرح', '2026-04-01')")
                           .arg(n))
                     .toInt(),
                 1);
        // Note was passed as NULL and keeps its stored text, while the description and the date
        // are new. April 1 is eleven days after 1405/01/01, hence 1405/01/12.
        QCOMPARE(text(QStringLiteral("SELECT coalesce(Note, '-') || '/' || TDesc || '/' || D_Tarikh::date || '/' || "
                                     "Tarikh_Draft::date || '/' || Draft_ShDate FROM dbo.H_Draft WHERE NuDraft = %1 AND D_Kind = 2")
                          .arg(n)),
                 QStringLiteral("یادداشت/شرح/2026-04-01/2026-04-01/1405/01/12"));
        // Set_Draft_Header answers 1 on success, -1 for an unknown number and -2 for a converted
        // draft; viewAndPage adds -4 for a closed year.
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Set_Draft_Header(77, '2', '0', 'x')")).toInt(), -1);

        // Rights: a clerk who may only view and correct orders neither cancels one nor
        // touches a proforma; nothing changes.
        const int pro = draft("1", "1");
        {
            // A separate session makes the server judge this user's rights; the client's
            // UserAccess plays no part. A refusal arrives as an SQL error with state 42501,
            // PostgreSQL's insufficient privilege, and not as a return code, so SqlStateOf is
            // used.
            auto clerk = w->UserSession(QStringLiteral("5801"), {QStringLiteral("10160302"), QStringLiteral("10160304")});
            QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT * FROM dbo.Del_Draft(%1, 2, 0)").arg(n)), QStringLiteral("42501"));
            QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT * FROM dbo.Create_View_Draft('%1', '1', '1')").arg(pro)),
                     QStringLiteral("42501"));
            QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT * FROM dbo.Set_Draft_Header(%1, '1', '1', 'x')").arg(pro)),
                     QStringLiteral("42501"));
            // A direct UPDATE of the table is refused too, even though this clerk may change the
            // same note through the procedure on the next line. That success also shows that the
            // refusals come from rights and not from a broken session.
            QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.H_Draft SET Note = 'x'")), QStringLiteral("42501"));
            QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.Set_Draft_Header(%1, '2', '0', 'ok')").arg(n))
                         .toInt(),
                     1);
        }
        {
            // The reverse case: this user may cancel an order but not edit its header. The cancel
            // has to come last because it removes draft n, which the other checks need.
            auto canceller = w->UserSession(QStringLiteral("5802"), {QStringLiteral("10160303")});
            QCOMPARE(qxtest::SqlStateOf(*canceller, QStringLiteral("SELECT * FROM dbo.Set_Draft_Header(%1, '2', '0', 'x')").arg(n)),
                     QStringLiteral("42501"));
            QCOMPARE(canceller->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.Del_Draft(%1, 2, 0)").arg(n)).toInt(), 1);
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE D_Kind = 1 AND NuDraft = %1").arg(pro)).toInt(), 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE D_Kind = 2")).toInt(), 0);
    }

    // Viewing: the number box's refusals, loading, paging, the party and the in-place note.
    void viewAndPage()
    {
        // The proforma is stored after both orders, so paging to the last draft would land on it
        // if the window did not keep to its own kind.
        const int a = draft("2", "0");
        const int b = draft("2", "0");
        draft("1", "1");
        auto f = open(Type_Draft::SDK_SefaresheForosh);
        QCOMPARE(f->windowTitle(), QStringLiteral("اصلاح سفارش فروش"));
        QVERIFY(!f->B_Correct->isEnabled());
        {
            qxtest::DialogScript script;
            // The answers are queued before the keys are sent: a message box is modal and holds
            // keyClick until it is closed. Zero, letters and an unknown number must each bring
            // their own text, in this order.
            script.Answer(mrOk).Answer(mrOk).Answer(mrOk);
            load(*f, QStringLiteral("0"));
            load(*f, QStringLiteral("abc"));
            load(*f, QStringLiteral("99"));
            QCOMPARE(messages(script), (QStringList{kMsgEditDraftNotPositive, kMsgEditDraftBadNumber, kMsgEditDraftNotFound}));
        }
        load(*f, QString::number(a));
        QCOMPARE(f->FID, a);
        QCOMPARE(f->Label27->text(), kDraftParty);
        QVERIFY(!f->Label12->text().isEmpty());
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("یادداشت"));
        QCOMPARE(f->MsLines.RecordCount(), 2);
        // 2 x 1000 for G1 plus 3 x 500 for G2, shown with a thousands separator.
        QCOMPARE(f->cxSumPrice->text(), QStringLiteral("3,500"));
        // A viewed draft's line shows the serials its draft keeps (Shift+F8).
        {
            // Made after the draft was loaded, so the serials must be fetched when the key is
            // pressed. S-2 is stored before S-1 to show that the window keeps the stored order and
            // does not sort.
            exec(QStringLiteral("UPDATE dbo.KalaId SET Serial_flag = true WHERE K_Code = 'G1';"
                                "UPDATE dbo.D_Draft d SET SubRows = '{\"serials\": [{\"SerialNu\": \"S-2\", \"BWar\": \"1403/01/01\", "
                                "\"EWar\": \"1404/01/01\"}, {\"SerialNu\": \"S-1\", \"BWar\": \"1403/02/01\", \"EWar\": \"1404/02/01\"}]}' "
                                "FROM dbo.H_Draft h WHERE h.Id = d.Id AND h.NuDraft = %1 AND h.D_Kind = 2 AND d.K_Code = 'G1'")
                     .arg(a));
            // Shift+F8 works on the current line, so the dataset has to stand on G1, the only line
            // given serials.
            QVERIFY(f->MsLines.Locate(QStringLiteral("K_Code"), QStringLiteral("G1")));
            QStringList serials;
            qxtest::DialogScript script;
            // Runs while the serials window is open and closes it at the end, otherwise the key
            // call would not return. The cast to a reference throws if some other dialog appears.
            script.Do([&](QDialog& d) {
                auto& v = dynamic_cast<TFSeletedKala_Detail&>(d);
                for (v.MsSerial.First(); !v.MsSerial.Eof(); v.MsSerial.Next())
                    serials << v.MsSerial.FieldByName(u"SerialNu").AsString() + u'/' + v.MsSerial.FieldByName(u"BWar").AsString();
                d.reject();
            });
            key(*f, f->cxGrid1, Qt::Key_F8, Qt::ShiftModifier);
            QCOMPARE(serials, (QStringList{QStringLiteral("S-2/1403/01/01"), QStringLiteral("S-1/1403/02/01")}));
            // Goods rows outlive the slot, and later tests add and change lines without expecting
            // serials.
            exec(QStringLiteral("UPDATE dbo.KalaId SET Serial_flag = false WHERE K_Code = 'G1'"));
        }
        QVERIFY(f->B_Correct->isEnabled() && f->B_Cancel->isEnabled() && f->B_Print->isEnabled());
        // End goes to the last order, b. From there PageDown shows a and PageUp comes back to b.
        key(*f, f->cxGrid1, Qt::Key_End);
        QCOMPARE(f->FID, b);
        key(*f, f->cxGrid1, Qt::Key_PageDown);
        QCOMPARE(f->FID, a);
        key(*f, f->cxGrid1, Qt::Key_PageUp);
        QCOMPARE(f->FID, b);

        // The note changed in place, seen after loading again.
        QTest::mouseClick(f->B_Note, Qt::LeftButton);
        // The button works as a switch: the first click opens the note for typing, the second
        // stores it and locks the box again.
        QVERIFY(f->cxTextEdit2->isEnabled());
        f->cxTextEdit2->setText(QStringLiteral("تازه"));
        QTest::mouseClick(f->B_Note, Qt::LeftButton);
        QVERIFY(!f->cxTextEdit2->isEnabled());
        // Loading another draft first replaces the text in the box, so the new note seen
        // afterwards must have come from the server.
        load(*f, QString::number(a));
        load(*f, QString::number(b));
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("تازه"));

        // Without the correct right the in-place buttons and the correction are off.
        UserAccess.F_FoOrder = AccessToAmaliat::All();
        UserAccess.F_FoOrder.Exclude(FA_Edit);
        // Loaded again after the right was taken away, so that the buttons are set by the changed
        // rights. Cancelling depends on a different right and stays possible.
        load(*f, QString::number(a));
        QVERIFY(!f->B_Note->isEnabled() && !f->B_Date->isEnabled() && !f->B_Correct->isEnabled());
        QVERIFY(f->B_Cancel->isEnabled());
        UserAccess.F_FoOrder = AccessToAmaliat::All();
        // A closed year: the buttons off, and the server refuses the in-place change.
        FDM0->ThisYearIsActive = false;
        load(*f, QString::number(a));
        QVERIFY(!f->B_Note->isEnabled() && !f->B_Date->isEnabled() && !f->B_Correct->isEnabled() && !f->B_Cancel->isEnabled());
        FDM0->ThisYearIsActive = true;
        // The flag above is known only to the client; the server asks its own function. That
        // function is renamed aside and replaced by one that answers true, then put back after the
        // check, with the replacement dropped first because it occupies the name.
        exec(QStringLiteral("ALTER FUNCTION dbo._YearClosedForVouchers() RENAME TO _YearClosedForVouchers_real; "
                            "CREATE FUNCTION dbo._YearClosedForVouchers() RETURNS boolean LANGUAGE sql AS $$ SELECT true $$"));
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Set_Draft_Header(%1, '2', '0', 'x')").arg(a)).toInt(), -4);
        exec(QStringLiteral("DROP FUNCTION dbo._YearClosedForVouchers(); "
                            "ALTER FUNCTION dbo._YearClosedForVouchers_real() RENAME TO _YearClosedForVouchers"));
        load(*f, QString::number(a));
        f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("editdraft-view.png")));
        f->close();
    }

    // A correction by keys: Insert, a line added by "code#qty", the first removed by F3,
    // saved by Ctrl+S through the terms under the same number; activity kind 2.
    void correctAndSave()
    {
        const int n = draft("2", "0", QStringLiteral("APK"));
        auto f = open(Type_Draft::SDK_SefaresheForosh);
        load(*f, QString::number(n));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(*f, f->cxGrid1, Qt::Key_Insert);
            QCOMPARE(messages(script), QStringList{kMsgEditDraftStart});
        }
        // A positive TmpNumber means a correction is open on a temporary copy. The number box is
        // locked then, and Save stays off until something has really changed.
        QVERIFY(f->TmpNumber > 0);
        QVERIFY(f->Edit1->isReadOnly());
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("101"));
        QVERIFY(!f->B_Save->isEnabled());
        // Paging is off now.
        key(*f, f->cxGrid1, Qt::Key_End);
        QCOMPARE(f->FID, n);
        f->cxTextEdit1->setFocus();
        f->cxTextEdit1->setText(QStringLiteral("G2#4"));
        key(*f, f->cxTextEdit1, Qt::Key_Return);
        QVERIFY(f->B_Save->isEnabled() && f->ChangeDetail);
        // Puts the dataset on G1, the line F3 is to remove; the Yes answers its question.
        f->MsLines.First();
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            key(*f, f->cxGrid1, Qt::Key_F3);
        }
        // G2#4 was added to the existing G2 line: 3 + 4 = 7, with no second line. The result is
        // read from the temporary invoice because edits go there at once, while the stored draft
        // keeps its lines until the save.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::int, ' ' ORDER BY RowID) FROM dbo.TmpDFactor "
                                     "WHERE Id = %1").arg(f->TmpNumber)),
                 QStringLiteral("G2:7"));
        // The order's visitor, chosen in the correction.
        QVERIFY(f->L_Visitor->isVisibleTo(f.get()));
        QVERIFY(f->L_Visitor->SetKeyValue(QStringLiteral("V1")));
        f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("editdraft-correct.png")));
        {
            qxtest::DialogScript script;
            // The save first opens the terms form and then reports its result. In the terms form
            // the real OK button is clicked, so that the form's own handling of it runs; any other
            // dialog at this point is simply accepted.
            script
                .Do([](QDialog& d) {
                    if (auto* t = qobject_cast<TFPreFactor*>(&d))
                        QTest::mouseClick(t->B_Ok, Qt::LeftButton);
                    else
                        d.done(mrOk);
                })
                .Answer(mrOk);
            f->cxTextEdit1->setFocus();
            key(*f, f->cxTextEdit1, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(messages(script), QStringList{kMsgDraftCorrected});
        }
        QTest::qWait(0);
        QCOMPARE(text(QStringLiteral("SELECT h.NuDraft || '/' || h.Exporter || '/' || h.V_Code || '/' || (SELECT string_agg(d.K_Code "
                                     "|| ':' || d.K_Qty1::int, ' ') FROM dbo.D_Draft d WHERE d.Id = h.Id) FROM dbo.H_Draft h")),
                 QStringLiteral("%1/APK/V1/G2:7").arg(n));
        // Sorting is on the joined text, so the row with the highest activity kind comes first,
        // whatever its age. A leading 2 therefore also shows that no kind 3 was recorded.
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || '/' || Ac_Desc || '/' || Ref_Nu FROM dbo.UsersActivity ORDER BY 1 DESC LIMIT 1")),
                 QStringLiteral("2/سفارش فروش/%1").arg(n));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 0);
    }

    // A stand-in procedure answering -1 or 0 is a failure: the correction stays open; closing
    // then drops the temporary invoice and leaves the draft as it was.
    void failedSaveAndClose()
    {
        const int n = draft("1", "1");
        // The real procedure is renamed aside and replaced by one with the same named parameters,
        // so the window's call still fits. Its answer comes from a one-row table, which lets the
        // loop below change it without creating the function again. It touches no invoice or
        // draft.
        exec(QStringLiteral("ALTER FUNCTION dbo.Correction_Draft(integer, integer, text, text, text, text, text, text, text, "
                            "timestamp, text, text, text, text, text, text, text, text) RENAME TO Correction_Draft_real; "
                            "CREATE TABLE public.stand_in (v integer); INSERT INTO public.stand_in VALUES (-1); "
                            "CREATE FUNCTION dbo.Correction_Draft(TmpId integer DEFAULT NULL, NuDraft integer DEFAULT NULL, "
                            "D_Kind text DEFAULT NULL, D_Type text DEFAULT NULL, D_TarafAccCode text DEFAULT NULL, "
                            "Customer_Title text DEFAULT NULL, Customer_Addr text DEFAULT NULL, Customer_Tel text DEFAULT NULL, "
                            "PlaceOfKalaDelivery text DEFAULT NULL, Exp_PreFactor_Date timestamp DEFAULT NULL, "
                            "KindOfBalance text DEFAULT NULL, GarantySharayet text DEFAULT NULL, DescRiption text DEFAULT NULL, "
                            "V_Code text DEFAULT NULL, PCode_MarketMan text DEFAULT NULL, PCode_Messenger text DEFAULT NULL, "
                            "Exporter text DEFAULT NULL, CustomerSign text DEFAULT NULL, OUT return_value integer) "
                            "LANGUAGE sql AS $$ SELECT v FROM public.stand_in $$"));
        auto f = open(Type_Draft::SDK_PishFactorForosh);
        load(*f, QString::number(n));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(f->B_Correct, Qt::LeftButton);
        }
        f->cxTextEdit1->setFocus();
        f->cxTextEdit1->setText(QStringLiteral("G2#1"));
        key(*f, f->cxTextEdit1, Qt::Key_Return);
        // Kept because the window must hold on to this same temporary invoice after both failures,
        // and because its removal is checked once the window is closed.
        const int tmp = f->TmpNumber;
        // Success is a positive draft number, so 0 has to be treated as a failure just like -1. In
        // each round the terms form appears again, which shows that a failed save can be repeated.
        for (int answer : {-1, 0}) {
            exec(QStringLiteral("UPDATE public.stand_in SET v = %1").arg(answer));
            qxtest::DialogScript script;
            script
                .Do([](QDialog& d) {
                    if (auto* t = qobject_cast<TFPreFactor*>(&d))
                        QTest::mouseClick(t->B_Ok, Qt::LeftButton);
                    else
                        d.done(mrOk);
                })
                .Answer(mrOk);
            QTest::mouseClick(f->B_Save, Qt::LeftButton);
            QCOMPARE(messages(script), QStringList{kMsgDraftCorrectFailed});
            QVERIFY(f->isVisible());
            QCOMPARE(f->TmpNumber, tmp);
            QVERIFY(!f->CanSelectGuy);
        }
        exec(QStringLiteral("DROP FUNCTION dbo.Correction_Draft(integer, integer, text, text, text, text, text, text, text, "
                            "timestamp, text, text, text, text, text, text, text, text); DROP TABLE public.stand_in; "
                            "ALTER FUNCTION dbo.Correction_Draft_real(integer, integer, text, text, text, text, text, text, text, "
                            "timestamp, text, text, text, text, text, text, text, text) RENAME TO Correction_Draft"));
        {
            qxtest::DialogScript script;
            // No to the question about saving discards the correction.
            script.Answer(mrNo);
            key(*f, f->cxGrid1, Qt::Key_Escape);
            QCOMPARE(messages(script), QStringList{kMsgEditDraftAskSave});
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        // The G2#1 typed earlier went only into the temporary copy. Had it reached the draft, G2
        // would read 4 here.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(d.K_Code || ':' || d.K_Qty1::int, ' ' ORDER BY d.RowID) FROM dbo.D_Draft d")),
                 QStringLiteral("G1:2 G2:3"));
    }

    // The date changed in place (the input dialog) is seen again after loading.
    void dateInPlace()
    {
        const int n = draft("1", "1");
        auto f = open(Type_Draft::SDK_PishFactorForosh);
        load(*f, QString::number(n));
        QVERIFY(f->B_Date->isVisible() && f->B_Date->isEnabled());
        {
            qxtest::DialogScript script;
            script
                .Do([](QDialog& d) {
                    // The input dialog has no class of its own to cast to here, so its box is
                    // found by object name. Renaming DateEdit would break this lookup.
                    auto* e = d.findChild<QLineEdit*>(QStringLiteral("DateEdit"));
                    QVERIFY(e);
                    e->setText(QStringLiteral("1405/01/20"));
                    d.done(mrOk);
                })
                .Answer(mrOk);
            QTest::mouseClick(f->B_Date, Qt::LeftButton);
            QCOMPARE(messages(script), QStringList{kMsgEditDraftDateDone});
        }
        load(*f, QString::number(n));
        QCOMPARE(f->EdTarikh->text(), QStringLiteral("1405/01/20"));
        // The solar date typed is converted for the two date columns: 1405/01/20 is nineteen days
        // after 2026-03-21, that is 2026-04-09.
        QCOMPARE(text(QStringLiteral("SELECT D_Tarikh::date || '/' || Tarikh_Draft::date || '/' || Draft_ShDate FROM dbo.H_Draft")),
                 QStringLiteral("2026-04-09/2026-04-09/1405/01/20"));
        f->close();
    }

    // During a correction: the stored tax kept until the box is toggled; F4 in boxes (3 of
    // 12 are 36 units); the party changed only with the group's switch.
    void correctionDetails()
    {
        const int n = draft("2", "0");
        // 50 is chosen to differ from what the goods' rate would give, so a stored tax and a newly
        // calculated one cannot be confused. The header's sum is set to match the line.
        exec(QStringLiteral("UPDATE dbo.D_Draft SET Tax = 50 WHERE K_Code = 'G1'; UPDATE dbo.H_Draft SET Sum_Tax = 50"));
        // The goods' rate changed since: 9 % of 2000 would be 180.
        auto f = open(Type_Draft::SDK_SefaresheForosh);
        load(*f, QString::number(n));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(f->B_Correct, Qt::LeftButton);
        }
        QVERIFY(f->Chk_Tax->isChecked());
        // The details page's keys from its controls, as the layout gives them: Shift+3 (or
        // "#") the additions, Shift+4 (or "$") the tax switch.
        f->Pages->setCurrentWidget(f->Tb_Visitor);
        key(*f, f->L_Visitor, Qt::Key_NumberSign, Qt::ShiftModifier);
        QCOMPARE(f->Pages->currentWidget(), f->Tb_OU);
        QCOMPARE(QApplication::focusWidget(), f->E_Additions);
        // Each shortcut is sent from a control on another page, and both the page and the focus
        // are checked: changing the page alone would leave the clerk's typing in the old control.
        key(*f, f->E_Additions, Qt::Key_4, Qt::ShiftModifier);
        QCOMPARE(f->Pages->currentWidget(), f->Tb_Tax);
        QCOMPARE(QApplication::focusWidget(), f->Chk_Tax);
        key(*f, f->Chk_Tax, Qt::Key_3, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f->E_Additions);
        const QString tax = QStringLiteral("SELECT string_agg(K_Code || ':' || K_Tax::int, ' ' ORDER BY RowID) FROM dbo.TmpDFactor "
                                           "WHERE Id = %1");
        QCOMPARE(text(tax.arg(f->TmpNumber)), QStringLiteral("G1:50 G2:0"));
        // Starting a correction and moving between pages does not count as a change, so Save is
        // still off.
        QVERIFY(!f->B_Save->isEnabled());
        // The first click clears the tax on both lines. The second calculates it anew, 9 % of 2 x
        // 1000 = 180 for G1 and nothing for untaxed G2; the stored 50 does not come back.
        QTest::mouseClick(f->Chk_Tax, Qt::LeftButton);
        QCOMPARE(text(tax.arg(f->TmpNumber)), QStringLiteral("G1:0 G2:0"));
        QTest::mouseClick(f->Chk_Tax, Qt::LeftButton);
        QCOMPARE(text(tax.arg(f->TmpNumber)), QStringLiteral("G1:180 G2:0"));
        {
            // Starts as false so that a grid without a K_Tax column fails the check as well as one
            // that hides it.
            bool shown = false;
            for (const auto& c : f->cxGrid1->Columns())
                if (c.field == u"K_Tax")
                    shown = c.visible;
            QVERIFY(shown);
        }
        QVERIFY(f->B_Save->isEnabled());

        // F4 on the first line: three boxes of twelve.
        f->LineDialog = [](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            // Takes the place of the line dialog and returns what a clerk would have entered, so
            // no modal window opens. The quantity is counted in boxes, and the box size is handed
            // back with it.
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = l.K_Name = o.K_Code;
            l.Qty = Quantity(3);
            l.Packing = TKalaPacking::SP_Pack;
            l.SKala_InBox = Quantity(12);
            l.UnitPrice = o.UnitPrice;
            return l;
        };
        f->MsLines.First();
        key(*f, f->cxGrid1, Qt::Key_F4);
        // K_Qty1 holds units and K_Qty2 boxes: 3 boxes x 12 = 36 units.
        QCOMPARE(text(QStringLiteral("SELECT K_Qty1::int || ':' || K_Qty2::int FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'G1'")
                          .arg(f->TmpNumber)),
                 QStringLiteral("36:3"));
        // Shift+F7: the batches of the line (goods without them are told so).
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(*f, f->cxGrid1, Qt::Key_F7, Qt::ShiftModifier);
            QCOMPARE(messages(script), QStringList{QStringLiteral("براي کالاي مورد نظر ، تاريخ انقضا تعريف نشده است")});
        }

        // The party: refused without the switch, asked and picked with it.
        int picked = 0;
        // Replaces the party picker and counts its calls. It holds a reference to a local
        // variable, so it is usable only within this slot. The check inside sits in its own lambda
        // because this function returns a value.
        SelectTarafHesabPeer() = [&picked](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            ++picked;
            [&] { QCOMPARE(o.kindIndex, 2); }();
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_AccCode;
            v.TH_Name = QStringLiteral("حساب دوم");
            v.TH_Dem_AccCode = QStringLiteral("10100002");
            return v;
        };
        GroupWorkFlags = 0;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            key(*f, f->cxGrid1, Qt::Key_F3, Qt::ControlModifier);
            QCOMPARE(messages(script), QStringList{kMsgEditDraftNoPartyRight});
        }
        GroupWorkFlags = GW_CanChangeTarafFactor;
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            key(*f, f->cxGrid1, Qt::Key_F3, Qt::ControlModifier);
            QCOMPARE(messages(script), QStringList{kMsgEditDraftAskParty});
        }
        // One call in total over both attempts: without the switch the window refuses before it
        // opens the picker.
        QCOMPARE(picked, 1);
        QCOMPARE(f->AccCode, QStringLiteral("10100002"));
        QCOMPARE(f->Label12->text(), QStringLiteral("حساب دوم"));
        f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("editdraft-details.png")));
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            f->close();
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 0);
        // The new party and the tax of 180 lived only in the correction. After No at closing, the
        // stored draft still has its first party and its tax of 50.
        QCOMPARE(text(QStringLiteral("SELECT Draftt_AccCode || '/' || Sum_Tax::int FROM dbo.H_Draft")), kDraftParty + QStringLiteral("/50"));
    }

    // The three main actions open the one window of their kind; a second kind while it is
    // open brings it to the front with the one-window text.
    void mainActions()
    {
        RegisterDraftScreens();
        QWidget main;
        main.resize(1200, 800);
        auto* area = new QMdiArea(&main);
        area->resize(1200, 800);
        TActionDispatcher actions(area, &main);
        // Only the rows that open this window are added to the dispatcher; the others are not
        // needed here.
        for (const TMainActionRow& row : MainActionRows())
            if (QString::fromLatin1(row.form) == u"TFEditDraft")
                actions.Add(MainActionDef(row));
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Looks the window up afresh on each call and gives null when there is none, so it serves
        // to check the opening, the unchanged window and the closing alike.
        const auto window = [&] {
            QMdiSubWindow* sw = actions.FindMdiChild(QStringLiteral("FEditDraft"));
            return sw ? qobject_cast<TFEditDraft*>(sw->widget()) : nullptr;
        };
        actions.Execute(QStringLiteral("EditpreKh"));
        TFEditDraft* f = window();
        QVERIFY(f);
        QCOMPARE(f->Kind().mode, Type_Draft::SDK_PishFactorKharid);
        QCOMPARE(f->windowTitle(), QStringLiteral("اصلاح فاکتور پيش فاکتور خريد"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            // A different kind, asked for while the purchase proforma is open. It must bring the
            // message and leave the same window object in place, as the pointer comparison below
            // confirms.
            actions.Execute(QStringLiteral("EditFoSefaresh"));
            QCOMPARE(messages(script), QStringList{kOneAtATime[2]});
        }
        QCOMPARE(window(), f);
        area->closeAllSubWindows();
        // Lets the events left by the closing run before the window is looked up again.
        QTest::qWait(0);
        QVERIFY(!window());
    }

    // Cancelling with its question: the draft goes, the activity kind 3; a converted one -2.
    void cancel()
    {
        const int n = draft("1", "0");
        const int m = draft("1", "0");
        // NextStatusKind alone is enough to make the draft count as converted; NuLastStatus is
        // left as it was.
        exec(QStringLiteral("UPDATE dbo.H_Draft SET NextStatusKind = 'KH' WHERE NuDraft = %1").arg(m));
        auto f = open(Type_Draft::SDK_PishFactorKharid);
        QCOMPARE(f->Label13->text(), QStringLiteral("مشخصات فروشنده:"));
        load(*f, QString::number(m));
        {
            qxtest::DialogScript script;
            // Yes to the question and OK to the refusal. The window stays open after a refused
            // cancel, which lets the next load use it, whereas a successful one closes it.
            script.Answer(mrYes).Answer(mrOk);
            key(*f, f->cxGrid1, Qt::Key_Delete);
            QCOMPARE(messages(script),
                     (QStringList{kMsgEditDraftAskCancel, QStringLiteral("اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد")}));
        }
        load(*f, QString::number(n));
        {
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            QTest::mouseClick(f->B_Cancel, Qt::LeftButton);
            QCOMPARE(messages(script), (QStringList{kMsgEditDraftAskCancel, kMsgEditDraftCancelled}));
        }
        QTest::qWait(0);
        QVERIFY(!f->isVisible());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE NuDraft = %1").arg(n)).toInt(), 0);
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || '/' || Ac_Desc || '/' || Ref_Nu FROM dbo.UsersActivity ORDER BY 1 DESC LIMIT 1")),
                 QStringLiteral("3/پیش فاکتور خرید/%1").arg(n));
    }
};

// Because the Q_OBJECT class is defined in this source file, the code moc generates for it has to
// be included after the class definition.
QX_TEST_CLASS(TstEditDraft)
#include "tst_edit_draft.moc"
