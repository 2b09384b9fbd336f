// The consumption document's entry screen driven by its keys: the quick add "code#qty"
// (one line of the sum at the first line's unit value, the text left in the box), a code
// that matches nothing opening the goods choice, lines in two warehouses issued with an
// account chosen for this document and a cost centre (the next document proposing the next
// number and the default account again), the checks before the server is asked, the
// account button of a group that may not change it, the description's stored values, and
// closing.

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "shell/UDefined_Value.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "warehouse/documents/UFZ.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/tests/StockTests.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TstFzEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<TF_FZ> f;
    std::unique_ptr<qxtest::Kept<QString>> visAnbar, visKala;
    std::unique_ptr<qxtest::Kept<QDateTime>> yearBegin, yearEnd;
    std::unique_ptr<qxtest::Kept<quint8>> flags;
    Quantity nextQty = Quantity(1);

    QString value(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    QString lines()
    {
        return value(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', A_Code, K_Code, K_Qty1::numeric(19,0), "
                                    "Price::numeric(19,0)), ',' ORDER BY RowID), '') FROM dbo.TmpDFactor WHERE Id = %1")
                         .arg(f->Tmp_FzID));
    }
    void open(Type_Fz kind = Type_Fz::SFz_Masraf)
    {
        f.reset();
        f = std::make_unique<TF_FZ>(nullptr, TFzOpen{.S_Fz_Kind = kind});
        f->show();
    }
    void warehouse(const char* a)
    {
        f->cxLookupAnbar->SetKeyValue(QString::fromLatin1(a));
        f->WarehouseChanged();
    }
    void type(const QString& text)
    {
        f->Ed_LockUpKala->setText(text);
        QTest::keyClick(f->Ed_LockUpKala, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("fzentry"));
        w->LoggedIn(QStringLiteral("5000"), {"F_Fz_Masraf", "F_Fz_Zayeat"});
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار اصلی', true), ('102', 'انبار دوم', true);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES ('12345', 'پیچ', true, 'I');
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', '12345'), ('102', '12345');
            INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('11', 'تولید');
            INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-04-01');
            INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price)
                SELECT max(Id), a, '12345', 10, p FROM dbo.TmpHFactor, (VALUES ('101', 1000), ('102', 1300)) v (a, p)
                GROUP BY a, p;
            SELECT dbo._StockIssue(max(Id), 0::smallint, 5::smallint, 500, 'V', 'KH',
                '{"count_M":-1,"count_C":-1,"count_E":-1,"count_S":-1,"serial_known":-1,"serial_out":-1,"short_K":-1,
                  "short_M":-1,"short_C":-1,"short_E":-1,"short_S":-1,"no_inventory":-1}'::jsonb) FROM dbo.TmpHFactor;)"));
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        visAnbar = std::make_unique<qxtest::Kept<QString>>(&TSession::VisAnbar);
        visKala = std::make_unique<qxtest::Kept<QString>>(&TSession::VisKala);
        yearBegin = std::make_unique<qxtest::Kept<QDateTime>>(YearBeginDate);
        yearEnd = std::make_unique<qxtest::Kept<QDateTime>>(YearEndDate);
        flags = std::make_unique<qxtest::Kept<quint8>>(GroupWorkFlags);
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        YearBeginDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2025, 3, 20), QTime(23, 59));
        sys::Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
        GroupWorkFlags = GW_CanChangeTarafFactor;
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
        FDM1->BuildGoodsLookupSql();
        RegisterIssueShortageList();
        TF_FZ::LineDialog() = [this](TF_FZ&, TLineDraft& d) {
            d.qty = nextQty;
            return true;
        };
    }
    void cleanupTestCase()
    {
        f.reset();
        TF_FZ::LineDialog() = nullptr;
        IssueShortagePeer() = nullptr;
        sys::Clock::SetReal();
        flags.reset();
        yearBegin.reset();
        yearEnd.reset();
        visAnbar.reset();
        visKala.reset();
        FDM2 = nullptr;
        dm2.reset();
        w.reset();
    }

    // "12345#3" then "12345#2": one line of 5 at the unit value of the first 3, the text
    // left in the box; a code that matches nothing opens the goods choice, with "#" too.
    void quickAddAndSearch()
    {
        open();
        warehouse("101");
        const QString unit3 = GetKalaArzesh(QStringLiteral("12345"), Quantity(3)).ToPlainString();
        type(QStringLiteral("12345#3"));
        QCOMPARE(f->Ed_LockUpKala->text(), QStringLiteral("12345#3"));
        type(QStringLiteral("12345#2"));
        QCOMPARE(lines(), QStringLiteral("101:12345:5:") + QString::number(qRound(unit3.toDouble())));
        for (const QString& miss : {QStringLiteral("99999"), QStringLiteral("99999#2")}) {
            qxtest::DialogScript s;
            s.Reject();
            type(miss);
            QCOMPARE(s.ShownDialogs().size(), 1);
            QCOMPARE(s.ShownDialogs().first().className, QStringLiteral("TFSearchKala"));
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(f->Tmp_FzID)), QStringLiteral("1"));
    }

    // Two warehouses, an account chosen for this document and a cost centre: issued with
    // Ctrl+S; the next document proposes the next number and the default account again, and
    // a waste document after it the number after that.
    void issueTwoWarehouses()
    {
        open();
        const QString defaultName = f->cxTextEdit3->text();
        QVERIFY(!defaultName.isEmpty());
        warehouse("101");
        nextQty = Quantity(3);
        type(QStringLiteral("12345"));
        warehouse("102");
        nextQty = Quantity(2);
        type(QStringLiteral("12345"));
        f->AccCode = QStringLiteral("80020005");
        f->LookupMH->SetKeyValue(QStringLiteral("11"));
        f->Ed_NuFactor->setText(QStringLiteral("5"));
        f->cxTextEdit1->setText(QStringLiteral("علی"));
        {
            qxtest::DialogScript s;
            s.Accept();
            QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(s.Texts().size(), 1);
            QVERIFY(s.LastText().startsWith(QStringLiteral("فاکتور مصرف مورد نظر به درستي صادر شد\r\nشماره فاکتور = 5\rشماره حواله از انبار  =  ")));
        }
        QCOMPARE(value(QStringLiteral("SELECT concat_ws(':', Fz_Kind, Acc_Hazineh, ExC_Code, SumPrice::numeric(19,0)) FROM dbo.H_FZ "
                                      "WHERE NuFZ = 5")),
                 QStringLiteral("1:80020005:11:5750"));
        QCOMPARE(value(QStringLiteral("SELECT SenderName FROM dbo.H_Ghabz WHERE GH_Kind = 41")), QStringLiteral("علی"));
        QCOMPARE(f->Ed_NuFactor->text(), QStringLiteral("6"));
        QCOMPARE(f->cxTextEdit3->text(), defaultName);
        QVERIFY(f->AccCode.isEmpty());
        QCOMPARE(f->LineCount(), 0);
        open(Type_Fz::SFz_Zayeat);
        QCOMPARE(f->Ed_NuFactor->text(), QStringLiteral("6"));
        QCOMPARE(f->windowTitle(), QStringLiteral("فاکتور ضايعات کالا"));
    }

    // The checks before the issue, each stopping before the server is asked.
    void checks_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("before the year") << "1402/12/25" << "7" << kMsgIssueBeforeYear;
        QTest::newRow("zero") << "1403/02/21" << "0" << kMsgIssueNotPositive;
        QTest::newRow("negative") << "1403/02/21" << "-5" << kMsgIssueNotPositive;
        QTest::newRow("beyond 32 bits") << "1403/02/21" << "2147483648" << kMsgIssueNotInt32;
        QTest::newRow("blank") << "1403/02/21" << " " << QStringLiteral("لطفا\" شماره فاکتور هزينه کالا را وارد نماييد");
    }
    void checks()
    {
        QFETCH(QString, date);
        QFETCH(QString, number);
        QFETCH(QString, message);
        open();
        warehouse("101");
        type(QStringLiteral("12345#1"));
        f->EdTarikh->SetDate(date);
        f->Ed_NuFactor->setText(number);
        const QString before = value(QStringLiteral("SELECT count(*) FROM dbo.H_FZ"));
        qxtest::DialogScript s;
        s.Accept();
        QTest::mouseClick(f->dxButton3, Qt::LeftButton);
        QCOMPARE(s.Texts(), QStringList{message});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_FZ")), before);
        QCOMPARE(f->LineCount(), 1);
    }

    // The description completes from the kind's stored values while typing (not again after
    // Backspace), and Insert puts in the value of the typed number.
    void description()
    {
        const TDefinedValueKind& k = DefinedValueKind(DFT_Z_Kala);
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ) VALUES "
                                    "(1, 'ضايعات توليد', %1, %2), (2, 'شکستگي در حمل', %1, %2)")
                         .arg(k.Kind)
                         .arg(k.Typ));
        open(Type_Fz::SFz_Zayeat);
        f->cxTextEdit2->setFocus();
        for (const QChar c : QStringLiteral("ضاي"))
            QTest::sendKeyEvent(QTest::Click, f->cxTextEdit2, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("ضايعات توليد"));
        QCOMPARE(f->cxTextEdit2->selectedText(), QStringLiteral("عات توليد"));
        QTest::keyClick(f->cxTextEdit2, Qt::Key_Backspace);
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("ضاي"));
        f->cxTextEdit2->setText(QStringLiteral("2"));
        QTest::keyClick(f->cxTextEdit2, Qt::Key_Insert);
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("شکستگي در حمل"));
        QTest::keyClick(f->cxTextEdit2, Qt::Key_Return);
        QCOMPARE(f->focusWidget(), f->Ed_LockUpKala);
        w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Defined_Value WHERE Kind = %1 AND Typ = %2").arg(k.Kind).arg(k.Typ));
    }

    // Without the group's switch there is no account button and Ctrl+F3 does nothing.
    void accountButton()
    {
        GroupWorkFlags = 0;
        open();
        QVERIFY(!f->BtnAccount->isVisible());
        qxtest::DialogScript s;
        QTest::keyClick(f.get(), Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(s.ShownDialogs().size(), 0);
        GroupWorkFlags = GW_CanChangeTarafFactor;
    }

    // An empty document goes without a question; with lines the question, No keeps it.
    void closing()
    {
        open();
        int tmp = f->Tmp_FzID;
        f->CloseScreen();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("0"));
        open();
        tmp = f->Tmp_FzID;
        warehouse("101");
        type(QStringLiteral("12345#1"));
        {
            qxtest::DialogScript s;
            s.Answer(mrNo);
            f->CloseScreen();
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("سند شما ذخيره نشده. مايل هستيد بدون ذخيره اطلاعات از اين قسمت خارج شويد؟")});
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("1"));
        qxtest::DialogScript s;
        s.Answer(mrYes);
        f->CloseScreen();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("0"));
    }

    // The three kinds with two lines, as pictures for the eye (run under Xvfb with a window
    // manager to see them framed); nothing of the window lies outside it.
    void pictures()
    {
        for (Type_Fz kind : {Type_Fz::SFz_Masraf, Type_Fz::SFz_Zayeat, Type_Fz::SFz_Mafghod}) {
            open(kind);
            f->resize(1100, 600);
            warehouse("101");
            type(QStringLiteral("12345#2"));
            warehouse("102");
            type(QStringLiteral("12345#1"));
            f->cxTextEdit2->setText(QStringLiteral("مصرف کارگاه"));
            QTest::qWait(50);
            qxtest::SaveScreenshot(*f, QStringLiteral("screen-F_FZ-%1").arg(int(kind)));
            for (QWidget* c : f->findChildren<QWidget*>())
                if (c->isVisible() && c->parentWidget() == f.get())
                    QVERIFY2(f->rect().contains(c->geometry()), qPrintable(c->objectName()));
            qxtest::DialogScript s;
            s.Answer(mrYes);
            f->CloseScreen();
        }
    }

    // Ctrl+P issues and prints the document's template ("F_Fz_S", its data set "NuFz").
    void issueAndPrint()
    {
        open();
        warehouse("101");
        nextQty = Quantity(1);
        type(QStringLiteral("12345"));
        const QString nu = f->Ed_NuFactor->text();
        int shown = 0;
        const QString all =
            stocktests::PreviewTexts([&] { QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier); }, 1, &shown).join(u'|');
        QCOMPARE(shown, 2);   // the success message, the preview
        QVERIFY2(all.contains(QStringLiteral("پیچ")) && all.contains(nu), qPrintable(all));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_FZ WHERE NuFZ = %1").arg(nu)), QStringLiteral("1"));
    }
};

QX_TEST_CLASS(TstFzEntry)
#include "tst_fz_entry.moc"
