// The unfinished-documents chooser over the hold on temporary documents: what another
// live session holds is neither listed nor deletable nor taken up, a dead session's is;
// taking up and deleting with their questions; the receipts of one party and kind; the
// chooser opened by its registered name.

#include "core/UCompanyOptions.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UTemporaryHold.h"
#include "invoices/UFactor.h"
#include "invoices/UNCAction.h"
#include "platform/grid/GridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TstNCAction : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // A temporary invoice made by `c` with `lines` goods lines.
    static int invoice(db::Connection& c, int lines)
    {
        const int id = c.ExecuteValue(QStringLiteral("SELECT dbo.New_TmpHFactor()"), {}).toInt();
        c.Execute(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = localtimestamp, RefNu = 'R' || Id, "
                                 "Note = 'فاکتور ' || Id WHERE Id = $1"),
                  {id});
        for (int i = 0; i < lines; ++i)
            c.Execute(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES ($1, '101', 'N1', 2, 5000)"), {id});
        return id;
    }
    // Waits until the server has let the session's process go.
    bool gone(int pid)
    {
        for (int i = 0; i < 250; ++i) {
            if (value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt() == 0)
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    static QStringList ids(TFNCAction& c, const char16_t* field = u"Id") { return qxtest::Column(c.MsHeads, field); }
    static void show(TFNCAction& c)
    {
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QApplication::setActiveWindow(&c);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("ncaction"));
        w->Chart();
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_NuInBox) VALUES ('N1', 'چاي', 0);"
                            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار مرکزي', false)"));
        RegisterInvoiceScreens();
    }
    void cleanupTestCase() { w.reset(); }
    void cleanup() { exec(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.TmpHVajh")); }

    // Another live session's document is not listed and is refused to this session's take-up
    // and deletion; once that session ends its document is listed, taken up (the mark now
    // this session's) and held from the others.
    void anotherSessionsDocument()
    {
        auto other = w->yearConnection();
        const int otherPid = other->ServerPid();
        const int live = invoice(*other, 1);
        auto leaving = w->yearConnection();
        const int leavingPid = leaving->ServerPid();
        const int left = invoice(*leaving, 2);
        const int mine = invoice(w->co(), 1);   // held by this session's own window
        const int kept = invoice(*other, 1);    // kept for later by the other session's window
        other->Execute(QStringLiteral("SELECT dbo.TmpDoc_Release(0, $1)"), {kept});
        QCOMPARE(other->ExecuteValue(QStringLiteral("SELECT TmpH_Session FROM dbo.TmpHFactor WHERE Id = $1"), {live}).toInt(),
                 otherPid);
        leaving.reset();
        QVERIFY(gone(leavingPid));
        {
            TFNCAction c;
            QCOMPARE(ids(c), (QStringList{QString::number(left), QString::number(kept)}));
        }
        QCOMPARE(value(QStringLiteral("SELECT dbo.TmpDoc_Delete(0, %1)").arg(live)).toInt(), -1);
        QCOMPARE(value(QStringLiteral("SELECT dbo.TmpDoc_TakeUp(0, %1)").arg(live)).toInt(), -1);
        QCOMPARE(value(QStringLiteral("SELECT dbo.TmpDoc_Delete(0, %1)").arg(mine)).toInt(), -1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id IN (%1, %2)").arg(live).arg(mine)).toInt(), 2);

        // Taken up: its lines shown, OK closes with its id, the mark this session's.
        qxtest::DialogScript script;
        TFNCAction c;
        show(c);
        QCOMPARE(c.MsLines.RecordCount(), 2);
        QCOMPARE(c.MsLines.FieldByName(u"K_Name1").AsString(), QStringLiteral("چاي"));
        QCOMPARE(c.MsLines.FieldByName(u"A_Name").AsString(), QStringLiteral("انبار مرکزي"));
        QCOMPARE(c.L_Items->text(), QStringLiteral("2"));
        QCOMPARE(c.L_Total->text(), QStringLiteral("20,000"));
        QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        QVERIFY(script.ShownDialogs().isEmpty());
        QCOMPARE(c.result(), int(QDialog::Accepted));
        QCOMPARE(c.Action_Id, left);
        QCOMPARE(value(QStringLiteral("SELECT TmpH_Session = pg_backend_pid() FROM dbo.TmpHFactor WHERE Id = %1").arg(left)).toBool(),
                 true);
        // The other session can neither take it nor delete it now.
        QCOMPARE(other->ExecuteValue(QStringLiteral("SELECT dbo.TmpDoc_TakeUp(0, $1)"), {left}).toInt(), -1);
        QCOMPARE(other->ExecuteValue(QStringLiteral("SELECT dbo.TmpDoc_Delete(0, $1)"), {left}).toInt(), -1);
        // Released by this session, its mark goes and the other takes it.
        ReleaseTemporaryDocument(TTempDocKind::Invoice, left, QStringLiteral("test"));
        QCOMPARE(other->ExecuteValue(QStringLiteral("SELECT dbo.TmpDoc_TakeUp(0, $1)"), {left}).toInt(), 1);
    }

    // A document taken up by another window between the reading of the list and OK is told
    // and the list read again.
    void takenMeanwhile()
    {
        const int id = invoice(w->co(), 1);
        ReleaseTemporaryDocument(TTempDocKind::Invoice, id, QStringLiteral("test"));
        qxtest::DialogScript script;
        TFNCAction c;
        show(c);
        QCOMPARE(ids(c), QStringList{QString::number(id)});
        auto other = w->yearConnection();
        QCOMPARE(other->ExecuteValue(QStringLiteral("SELECT dbo.TmpDoc_TakeUp(0, $1)"), {id}).toInt(), 1);
        script.Answer(mrOk);
        QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgNcaHeld});
        QVERIFY(c.isVisible());
        QCOMPARE(c.Action_Id, 0);
        QCOMPARE(c.MsHeads.RecordCount(), 0);
    }

    // A document without lines is offered for deletion, which asks again; F3 deletes after
    // its question; with nothing listed OK says so and F3 does nothing.
    void deleting()
    {
        const int empty = invoice(w->co(), 0);
        const int full = invoice(w->co(), 1);
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET TmpH_Session = NULL"));
        qxtest::DialogScript script;
        TFNCAction c;
        show(c);
        QCOMPARE(ids(c), (QStringList{QString::number(empty), QString::number(full)}));
        script.Answer(mrYes).Answer(mrNo);
        QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgNcaNoLines, kMsgNcaAskDelete}));
        QCOMPARE(c.MsHeads.RecordCount(), 2);
        QVERIFY(c.isVisible());
        script.Clear();
        script.Answer(mrYes).Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgNcaNoLines, kMsgNcaAskDelete, kMsgNcaDeleted}));
        QCOMPARE(ids(c), QStringList{QString::number(full)});
        QVERIFY(c.isVisible());

        script.Clear();
        script.Answer(mrNo);
        QTest::keyClick(&c, Qt::Key_F3);
        QCOMPARE(c.MsHeads.RecordCount(), 1);
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(&c, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kMsgNcaAskDelete, kMsgNcaDeleted}));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor")).toInt(), 0);

        script.Clear();
        QTest::keyClick(&c, Qt::Key_F3);
        QVERIFY(script.ShownDialogs().isEmpty());
        script.Answer(mrOk);
        QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgNcaNothing});
        QVERIFY(c.isVisible());
        QTest::keyClick(&c, Qt::Key_Escape);
        QCOMPARE(c.result(), int(QDialog::Rejected));
    }

    // The second unit's column follows the company's option.
    void secondUnitColumn()
    {
        qxtest::Kept<bool> second(&TCompanyOptions::P_WithR2);
        for (bool on : {false, true}) {
            SetCompanyOption(&TCompanyOptions::P_WithR2, on);
            TFNCAction c;
            QCOMPARE(c.G_Lines->IsColumnShown(QStringLiteral("K_Qty2")), on);
        }
    }

    // The receipts and payments: only the opener's party and kind, their lines with the
    // kinds by name; opened through the registry as the other folders open it.
    void moneyDocuments()
    {
        // The receipt columns the chooser reads (the receipts' own tables bring them).
        exec(QStringLiteral(
            "ALTER TABLE dbo.TmpHVajh ADD COLUMN IF NOT EXISTS Nu_Vajh integer, ADD COLUMN IF NOT EXISTS Sum_Naghd numeric(19,4) DEFAULT 0, "
            "ADD COLUMN IF NOT EXISTS Sum_Cheqe numeric(19,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS Sum_Vosol numeric(19,4) DEFAULT 0, "
            "ADD COLUMN IF NOT EXISTS Sum_Odat numeric(19,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS Items_Vajh smallint DEFAULT 0, "
            "ADD COLUMN IF NOT EXISTS RefNu varchar(50);"
            "ALTER TABLE dbo.TmpDVajh ADD COLUMN IF NOT EXISTS Ch_Jary varchar(30), ADD COLUMN IF NOT EXISTS V_No varchar(30), "
            "ADD COLUMN IF NOT EXISTS Ch_Place varchar(100)"));
        const QStringList acc =
            value(QStringLiteral("SELECT string_agg(Acc_Code, ',' ORDER BY Acc_Code) FROM (SELECT Acc_Code FROM dbo.Accounting_Code "
                                 "WHERE length(Acc_Code) >= 6 ORDER BY Acc_Code LIMIT 2) a"))
                .toString()
                .split(u',');
        QCOMPARE(acc.size(), 2);
        const auto money = [&](const QString& a, int type) {
            return w->co()
                .ExecuteValue(QStringLiteral("INSERT INTO dbo.TmpHVajh (Type_Vajh, Acc_TarafHesab, Note_Vajh, Tot_Vajh, Vajh_Session) "
                                             "VALUES ($1, $2, 'دريافت', 7000, NULL) RETURNING Id_Vajh"),
                              {type, a})
                .toInt();
        };
        const int receipt = money(acc[0], 0);
        money(acc[0], 1);
        money(acc[1], 0);
        const int held = money(acc[0], 0);
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Vajh_Session = pg_backend_pid() WHERE Id_Vajh = %1").arg(held));
        exec(QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_Price) VALUES (%1, '0', 5000), (%1, '3', 1999), (%1, '4', 1)")
                 .arg(receipt));

        qxtest::DialogScript script;
        std::unique_ptr<QWidget> made(CreateRegisteredForm(QStringLiteral("TFNCAction"), nullptr,
                                                           TNCActionOpen{TAction::NCA_Resid, acc[0], 0}));
        auto* c = qobject_cast<TFNCAction*>(made.get());
        QVERIFY(c);
        QCOMPARE(c->windowTitle(), QStringLiteral("انتخاب رسيدهاي ناتمام"));
        QCOMPARE(ids(*c, u"Id_Vajh"), QStringList{QString::number(receipt)});
        QCOMPARE(qxtest::Column(c->MsLines, u"V_KindName"), (QStringList{QStringLiteral("نقد"), QStringLiteral("وصولي"), QStringLiteral("4")}));
        QCOMPARE(c->L_Total->text(), QStringLiteral("7,000"));
        QVERIFY(c->P_TDesc->isHidden());
        show(*c);
        QTest::mouseClick(c->B_Ok, Qt::LeftButton);
        QCOMPARE(c->ChosenId(), receipt);
        QCOMPARE(value(QStringLiteral("SELECT Vajh_Session = pg_backend_pid() FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(receipt)).toBool(),
                 true);

        // The opener's one call: the chooser shown modally, the id of the document chosen.
        ReleaseTemporaryDocument(TTempDocKind::Money, receipt, QStringLiteral("test"));
        script.Do([](QDialog& d) { static_cast<TFNCAction&>(d).B_Ok->click(); });
        QCOMPARE(ChooseUnfinishedDocument(nullptr, TNCActionOpen{TAction::NCA_Resid, acc[0], 0}), receipt);
        script.Reject();
        QCOMPARE(ChooseUnfinishedDocument(nullptr, TNCActionOpen{TAction::NCA_Resid, acc[0], 0}), 0);
    }
};

QX_TEST_CLASS(TstNCAction)
#include "tst_nc_action.moc"
