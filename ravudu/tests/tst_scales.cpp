// The label scales against the real server, the stand-in messenger and database and the
// dialog script: the PLU file's bytes, the scale writers and their screen, the slot
// assignment, the technical codes, the messages, and the goods export into the scale
// maker's database as the statements and parameters it is sent.

#include "core/UScramble.h"
#include "core/USecrets.h"
#include "core/UServerIni.h"
#include "platform/devices/ScaleStandIn.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UExportToDataTarazo.h"
#include "ravudu/USCale.h"
#include "ravudu/UScaleLink.h"
#include "ravudu/UScale_NE.h"
#include "ravudu/UScale_PluList.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using qxtest::DialogScript;

namespace {

void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// A click on the button of a grid's button column in the row of the dataset.
void pressCell(grid::GridView* g, const QString& field, int row)
{
    const QModelIndex at = g->model()->index(row, g->ModelColumn(field));
    g->scrollTo(at);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    QCoreApplication::processEvents();   // the press runs once the click is done
}

void setScaleIni(const QString& key, const QVariant& value)
{
    auto ini = OpenServerIniForWriting();
    if (value.isNull())
        ini->remove(key);
    else
        ini->setValue(key, value);
    ini->sync();
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TstScales : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QString folder;

    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int scaleId(const QString& name) { return number(QStringLiteral("SELECT Scale_ID FROM dbo.Scale WHERE Scale_Name = '%1'").arg(name)); }
    int newScale(const QString& name, const QString& ip, int port = 5001)
    {
        return number(QStringLiteral("SELECT dbo.New_Scale('%1', '%2', NULL, %3)").arg(name, ip).arg(port));
    }
    void put(const QString& scale, int plu, const QString& code)
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_ScaleSlot(%1, %2, %3)")
                            .arg(scaleId(scale))
                            .arg(plu)
                            .arg(code.isEmpty() ? QStringLiteral("NULL") : u'\'' + code + u'\'')),
                 1);
    }
    QString slotOf(const QString& scale, int plu)
    {
        return text(QStringLiteral("SELECT coalesce(ItemCode, '') FROM dbo.Scale_PluList WHERE Scale_ID = %1 AND Plu_Num = %2")
                        .arg(scaleId(scale))
                        .arg(plu));
    }
    QString pluFile() { return QString::fromLatin1(readBytes(folder + QStringLiteral("/plu.txt"))); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("scales"));
        w->LoggedIn(QStringLiteral("5000"), {"F_Kala"});
        folder = w->tmp.path() + QStringLiteral("/pickup/RezodData");
        setScaleIni(QStringLiteral("Scale/PluFolder"), folder);
        // G1: the documented slot-12 goods; G2: a comma in its name, a barcode, tax, weighed;
        // G3: a Persian name; G4 and G5 not offered (no price, no code).
        w->year(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_CodeFani, Barcode, K_PrRe, P_Fo3, HasTax, Point_Flag) VALUES "
            "('G1', 'Apple', '10023', NULL, 150000, 99, false, false),"
            "('G2', 'Nuts, salted', '10024', '6260001', 2500.5, 0, true, true),"
            "('G3', 'سیب', NULL, '6260002', 1000, 0, false, false),"
            "('G4', 'NoPrice', '10026', NULL, 0, 0, false, false),"
            "('G5', 'NoCode', NULL, NULL, 700, 0, false, false)"));
    }
    void cleanupTestCase()
    {
        setScaleIni(QStringLiteral("Scale/PluFolder"), {});
        w.reset();
    }
    void init()
    {
        w->year(QStringLiteral("DELETE FROM dbo.Scale"));
    }

    // The file's bytes: four lines for a scale without goods; the address without leading
    // zeros; the documented slot-12 line; an unknown code with the defaults; a comma in a name;
    // a Persian name in code page 1256; CR LF after every line.
    void pluFileBytes()
    {
        QCOMPARE(newScale(QStringLiteral("S1"), QStringLiteral("010.000.005.001")), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Scale_PluList")), 100);
        const int s1 = scaleId(QStringLiteral("S1"));
        QCOMPARE(BuildPluFile(QStringLiteral("010.000.005.001"), ReadScaleSlots(s1)),
                 QByteArray("[IP]\r\n10.0.5.1\r\n[DATA]\r\n[END]\r\n"));
        put(QStringLiteral("S1"), 12, QStringLiteral("10023"));
        put(QStringLiteral("S1"), 3, QStringLiteral("6260001"));
        put(QStringLiteral("S1"), 20, QStringLiteral("6260002"));
        w->year(QStringLiteral("UPDATE dbo.Scale_PluList SET ItemCode = '99999' WHERE Plu_Num = 7"));
        QCOMPARE(BuildPluFile(QStringLiteral("010.000.005.001"), ReadScaleSlots(s1)),
                 QByteArray("[IP]\r\n10.0.5.1\r\n[DATA]\r\n"
                            "3,10024,Nuts\xA1 salted,6260001,2500.5,0,1,0,0,TRUE,W\r\n"
                            "7,0,,0,0,0,0,0,0,TRUE,Q\r\n"
                            "12,10023,Apple,0,150000,0,0,0,0,TRUE,Q\r\n"
                            "20,0,\xD3\xED\xC8,6260002,1000,0,0,0,0,TRUE,Q\r\n"
                            "[END]\r\n"));
        // The Store kind with the store's price "F3"; the Ravudu kind the retail price.
        setScaleIni(QStringLiteral("Install/RavuduKind"), QStringLiteral("Store"));
        w->year(QStringLiteral("UPDATE dbo.Options_Store SET PosFactorPrice = 'F3'"));
        QCOMPARE(ScaleSlotLine(ReadScaleSlots(s1, 12).value(0)), QStringLiteral("12,10023,Apple,0,99,0,0,0,0,TRUE,Q"));
        setScaleIni(QStringLiteral("Install/RavuduKind"), QStringLiteral("Ravudu"));
        QCOMPARE(ScaleSlotLine(ReadScaleSlots(s1, 12).value(0)), QStringLiteral("12,10023,Apple,0,150000,0,0,0,0,TRUE,Q"));
        setScaleIni(QStringLiteral("Install/RavuduKind"), {});
        w->year(QStringLiteral("UPDATE dbo.Options_Store SET PosFactorPrice = NULL"));
    }

    // The screen: a scale's whole file from its button, one slot's file from the slot's
    // button, the folder made; a folder that cannot be made shows the failure and no success.
    void pluFileFromScreen()
    {
        QCOMPARE(newScale(QStringLiteral("S1"), QStringLiteral("192.168.001.020")), 1);
        put(QStringLiteral("S1"), 12, QStringLiteral("10023"));
        put(QStringLiteral("S1"), 3, QStringLiteral("6260001"));
        QDir(folder).removeRecursively();
        TFSCale f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        {
            DialogScript script;
            script.Accept();
            pressCell(f.Grid, QStringLiteral("B_SendAll"), 0);
            QCOMPARE(script.Texts(), QStringList{kMsgPluFileDone});
        }
        QVERIFY(pluFile().startsWith(QStringLiteral("[IP]\r\n192.168.1.20\r\n[DATA]\r\n3,")));
        QCOMPARE(pluFile().count(u'\n'), 6);
        QCOMPARE(f.MsPlu.RecordCount(), 100);
        qxtest::SaveScreenshot(f, QStringLiteral("screen-FSCale"));
        {
            DialogScript script;
            script.Accept();
            pressCell(f.G_Plu, QStringLiteral("B_Send"), 11);
            QCOMPARE(script.Texts(), QStringList{kMsgPluFileDone});
        }
        QCOMPARE(pluFile(), QStringLiteral("[IP]\r\n192.168.1.20\r\n[DATA]\r\n12,10023,Apple,0,150000,0,0,0,0,TRUE,Q\r\n[END]\r\n"));
        // A folder under a file cannot be made.
        QFile blocker(w->tmp.path() + QStringLiteral("/blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        setScaleIni(QStringLiteral("Scale/PluFolder"), blocker.fileName() + QStringLiteral("/RezodData"));
        {
            DialogScript script;
            script.Accept();
            pressCell(f.Grid, QStringLiteral("B_SendAll"), 0);
            QCOMPARE(script.Texts(), QStringList{kMsgPluFileFailed});
        }
        setScaleIni(QStringLiteral("Scale/PluFolder"), folder);
    }

    // The header bar: a new scale through the editor (its checks in order), a duplicate
    // name refused on create and on edit with the same text, the delete with its slots.
    void scaleCommands()
    {
        TFSCale f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QStringList refusals;
        {
            DialogScript script;
            script.Do([&](QDialog& d) {
                auto* e = qobject_cast<TFScale_NE*>(&d);
                QVERIFY(e);
                const auto confirm = [&] {
                    DialogScript inner;
                    inner.Accept();
                    press(e->B_Ok);
                    refusals << inner.Texts();
                };
                confirm();
                e->E_Name->setText(QStringLiteral("ترازو یک"));
                confirm();
                e->E_Port->setText(QStringLiteral("5001"));
                confirm();
                e->E_IP->setText(QStringLiteral("300.001.002.003"));
                confirm();
                e->E_IP->setText(QStringLiteral("192.168.001.020"));
                e->E_Location->setText(QStringLiteral("سالن اصلی"));
                qxtest::SaveScreenshot(*e, QStringLiteral("screen-FScale_NE"));
                press(e->B_Ok);
            });
            script.Accept();
            press(f.B_New);
            QCOMPARE(script.Texts().mid(1), QStringList{QStringLiteral("ايجاد ترازو بدرستي انجام شد.")});
        }
        QCOMPARE(refusals, (QStringList{kMsgScaleNameEmpty, kMsgScalePortEmpty, kMsgScaleAddressEmpty, kMsgScaleAddressWrong}));
        QCOMPARE(text(QStringLiteral("SELECT Scale_IP || ':' || Scale_Port FROM dbo.Scale")), QStringLiteral("192.168.001.020:5001"));
        // The same name in the comparison form (Arabic yeh): refused, the dialog again.
        QCOMPARE(newScale(QStringLiteral("ترازو يک"), QStringLiteral("010.000.000.001")), -2);
        QCOMPARE(newScale(QStringLiteral("S2"), QStringLiteral("010.000.000.002")), 1);
        f.RefreshList();
        f.MsScale.Locate(u"Scale_Name", QVariantList{QStringLiteral("S2")});
        {
            DialogScript script;
            script.Do([](QDialog& d) {
                auto* e = qobject_cast<TFScale_NE*>(&d);
                e->E_Name->setText(QStringLiteral("ترازو يک"));
                press(e->B_Ok);
            });
            script.Accept();
            script.Reject();
            press(f.B_Edit);
            QCOMPARE(script.Texts().value(1), QStringLiteral("نام ترازو تکراري مي باشد."));
        }
        QCOMPARE(scaleId(QStringLiteral("S2")) > 0, true);
        const int s2 = scaleId(QStringLiteral("S2"));
        {
            DialogScript script;
            script.Answer(mrYes).Accept();
            press(f.B_Delete);
            QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن به حذف ترازو هستيد ؟"),
                                                  QStringLiteral("حذف ترازو بدرستي انجام شد.")}));
        }
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Scale_PluList WHERE Scale_ID = %1").arg(s2)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Scale")), 1);
    }

    // The assignment: the goods panel never offers a goods already in a slot of this scale
    // (by its barcode or technical code) but offers it for another; emptying a slot.
    void assignment()
    {
        QCOMPARE(newScale(QStringLiteral("A"), QStringLiteral("010.000.000.001")), 1);
        QCOMPARE(newScale(QStringLiteral("B"), QStringLiteral("010.000.000.002")), 1);
        put(QStringLiteral("A"), 5, QStringLiteral("10023"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_ScaleSlot(%1, 9, '10023')").arg(scaleId(QStringLiteral("A")))), -1);
        TFScale_PluList d(nullptr, scaleId(QStringLiteral("A")));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.MsSlots.RecordCount(), 100);
        pressCell(d.G_Slots, QStringLiteral("B_New"), 8);
        QVERIFY(d.P_Kala->isVisible());
        QCOMPARE(qxtest::Column(d.MsKala, u"K_Code"), (QStringList{QStringLiteral("G2"), QStringLiteral("G3")}));
        qxtest::SaveScreenshot(d, QStringLiteral("screen-FScale_PluList"));
        d.MsKala.Locate(u"K_Code", QVariantList{QStringLiteral("G3")});
        press(d.B_Choose);
        QCOMPARE(slotOf(QStringLiteral("A"), 9), QStringLiteral("6260002"));
        QVERIFY(!d.P_Kala->isVisible());
        // Scale B offers it.
        d.Cb_Scale->SetKeyValue(scaleId(QStringLiteral("B")));
        pressCell(d.G_Slots, QStringLiteral("B_New"), 0);
        QCOMPARE(qxtest::Column(d.MsKala, u"K_Code"), (QStringList{QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3")}));
        press(d.B_PanelCancel);
        // Emptying slot 5 of A by its button, after the question.
        d.Cb_Scale->SetKeyValue(scaleId(QStringLiteral("A")));
        {
            DialogScript script;
            script.Answer(mrYes).Accept();
            pressCell(d.G_Slots, QStringLiteral("B_Del"), 4);
            QCOMPARE(script.Texts(), (QStringList{kAskScaleSlotEmpty, kMsgScaleSlotEmptied}));
        }
        QCOMPARE(slotOf(QStringLiteral("A"), 5), QString());
        // The keypad's − asks to empty the current slot, its + opens the goods panel.
        d.G_Slots->setFocus();
        {
            DialogScript script;
            script.Answer(mrNo);
            QTest::keyClick(d.G_Slots, Qt::Key_Minus, Qt::KeypadModifier);
            QCOMPARE(script.Texts(), QStringList{kAskScaleSlotEmpty});
        }
        QTest::keyClick(d.G_Slots, Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(d.P_Kala->isVisible());
    }

    // Gen_ScaleCodes: with 10001 and 10002 taken the weighed goods take 10003 and 10004;
    // the goods in slot 5 keeps its slot after it is re-coded (also by the other length).
    void codeGenerator()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_CodeFani, K_PrRe, Point_Flag, K_Type) VALUES "
            "('T1', 'Taken1', '10001', 10, false, 'GO'), ('T2', 'Taken2', '10002', 10, false, 'GO'),"
            "('W1', 'Weighed1', NULL, 10, true, 'GO'), ('W2', 'Weighed2', '123456', 10, true, 'GO'),"
            "('W9', 'Inactive', NULL, 10, true, 'GO')"));
        w->year(QStringLiteral("UPDATE dbo.KalaId SET Active = false WHERE K_Code = 'W9'"));
        QCOMPARE(newScale(QStringLiteral("S1"), QStringLiteral("010.000.000.001")), 1);
        put(QStringLiteral("S1"), 5, QStringLiteral("123456"));
        TFSCale f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        {
            DialogScript script;
            script.Answer(mrYes).Accept();
            press(f.B_GenCode);
            QCOMPARE(script.Texts().value(1), kMsgScaleCodesDone);
        }
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || coalesce(K_CodeFani, ''), ',' ORDER BY K_Code) "
                                     "FROM dbo.KalaId WHERE K_Code LIKE 'W%' OR K_Code = 'G2'")),
                 QStringLiteral("G2=10024,W1=10003,W2=10004,W9="));
        QCOMPARE(slotOf(QStringLiteral("S1"), 5), QStringLiteral("10004"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Gen_ScaleCodes(6)")), 1);
        QCOMPARE(slotOf(QStringLiteral("S1"), 5), text(QStringLiteral("SELECT K_CodeFani FROM dbo.KalaId WHERE K_Code = 'W2'")));
        QCOMPARE(slotOf(QStringLiteral("S1"), 5).size(), 6);
        // The rights: the goods edit right, and for six characters the export's too.
        auto c = w->UserSession(QStringLiteral("7101"), {QStringLiteral("211402")});
        QCOMPARE(qxtest::SqlStateOf(*c, QStringLiteral("SELECT dbo.Gen_ScaleCodes(5)")), QString());
        QCOMPARE(qxtest::SqlStateOf(*c, QStringLiteral("SELECT dbo.Gen_ScaleCodes(6)")), QStringLiteral("42501"));
        QCOMPARE(qxtest::SqlStateOf(*c, QStringLiteral("UPDATE dbo.Scale_PluList SET ItemCode = 'x'")), QStringLiteral("42501"));
        c.reset();
        w->year(QStringLiteral("UPDATE dbo.KalaId SET K_CodeFani = '10024' WHERE K_Code = 'G2'"));
        w->year(QStringLiteral("DELETE FROM dbo.KalaId WHERE K_Code IN ('T1', 'T2', 'W1', 'W2', 'W9')"));
    }

    // Messages: the stored address with its zeros, the port and the text reach the
    // messenger; none installed shows the missing-libraries text; its failure is shown.
    void messages()
    {
        QCOMPARE(newScale(QStringLiteral("S1"), QStringLiteral("010.000.005.001"), 4001), 1);
        TFSCale f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        dev::RegisterScaleMessenger(nullptr);
        {
            DialogScript script;
            script.Accept();
            pressCell(f.Grid, QStringLiteral("B_Message"), 0);
            QCOMPARE(script.Texts(), QStringList{dev::kMsgScaleLibrariesMissing});
        }
        auto fake = dev::FakeScaleMessenger::Install();
        {
            DialogScript script;
            script.Input(QStringLiteral("سلام")).Accept();
            pressCell(f.Grid, QStringLiteral("B_Message"), 0);
            QCOMPARE(script.ShownDialogs().value(0).title, QStringLiteral("ارسال پيام براي ترازو"));
            QCOMPARE(script.Texts().value(1), kMsgScaleMessageSent);
        }
        QCOMPARE(fake->sent.size(), 1);
        QCOMPARE(fake->sent[0].address, QStringLiteral("010.000.005.001"));
        QCOMPARE(fake->sent[0].port, 4001);
        QCOMPARE(fake->sent[0].text, QStringLiteral("سلام"));
        fake->failWith = QStringLiteral("scale not answering");
        {
            DialogScript script;
            script.Accept().Accept();
            pressCell(f.Grid, QStringLiteral("B_Message"), 0);
            QCOMPARE(script.Texts().value(1), QStringLiteral("scale not answering"));
        }
        dev::RegisterScaleMessenger(nullptr);
    }
};

// The export to the Dibal scale database through the recording stand-in.
class TstDibalExport : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::shared_ptr<dev::FakeScaleDatabase::State> db;
    // The stand-in's Items: code → (id, price).
    QMap<qint64, QPair<qint64, qint64>> items;

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // A transfer refused before anything is sent: the connection failure text shown, no
    // statement; the count of connections tried.
    int refused()
    {
        const int before = int(db->logins.size());
        const QStringList shown = run([] { TransferDibalGoods(QStringLiteral("t"), true); });
        if (shown != QStringList{kMsgDibalConnect} || !db->statements.isEmpty())
            return -1;
        return int(db->logins.size()) - before;
    }

    void dibal(const QString& kind, const QString& user = {}, const QString& pass = {})
    {
        setScaleIni(QStringLiteral("Dibal/DBKind"), kind);
        setScaleIni(QStringLiteral("Dibal/ServerName"), QStringLiteral("scalesrv"));
        setScaleIni(QStringLiteral("Dibal/User"), user.isEmpty() ? QVariant() : QVariant(user));
        setScaleIni(QStringLiteral("Dibal/Pass"), pass.isEmpty() ? QVariant() : QVariant(pass));
    }
    void simulate()
    {
        db->select = [this](const QString& sql, const QVariantList&) {
            QList<QVariantList> rows;
            if (sql.startsWith(u"SELECT Code"))
                for (qint64 c : items.keys())
                    rows << QVariantList{c};
            else if (sql.startsWith(u"SELECT ISNULL"))
                rows << QVariantList{items.isEmpty() ? 2 : std::max_element(items.begin(), items.end())->first + 1};
            return rows;
        };
        db->execute = [this](const QString& sql, const QVariantList& p) {
            if (sql.startsWith(u"DELETE FROM dbo.Items WHERE"))
                items.remove(p[0].toLongLong());
            else if (sql.startsWith(u"UPDATE"))
                items[p[1].toLongLong()].second = p[0].toLongLong();
            else if (sql.startsWith(u"INSERT"))
                items[p[1].toLongLong()] = {p[0].toLongLong(), p[4].toLongLong()};
            return 1;
        };
    }
    QStringList run(const std::function<void()>& f)
    {
        db->statements.clear();
        DialogScript script;
        script.Accept();
        f();
        return script.Texts();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("dibal"));
        w->year(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_CodeFani, Barcode, K_PrRe, Point_Flag, K_Type) VALUES "
            "('W1', 'Meat', '10003', NULL, 5000, true, 'GO'),"
            "('W2', 'Cheese', '100007', '62601', 8000.6, true, 'GO'),"
            "('C1', 'Soap', '100009', NULL, 300, false, 'PR'),"
            "('C2', 'Salt', '100010', '62602', 400, false, 'PR')"));
    }
    void cleanupTestCase()
    {
        dev::RegisterScaleDatabase(nullptr);
        for (const char* k : {"Dibal/DBKind", "Dibal/ServerName", "Dibal/User", "Dibal/Pass"})
            setScaleIni(QString::fromLatin1(k), {});
        w.reset();
    }
    void init()
    {
        db = dev::FakeScaleDatabase::Install();
        items.clear();
        simulate();
        dibal(QStringLiteral("2000"));
    }

    // The clean-up before any transfer, also when nothing is sent after it; a weighed goods
    // with a five-character code waits for the codes; new rows from the largest Id + 1 (2 in
    // an empty table); a second transfer changes only prices and appends the new.
    void weighedTransfers()
    {
        items[555] = {7, 1};  // no goods has 555
        w->year(QStringLiteral("UPDATE dbo.KalaId SET K_CodeFani = '10008' WHERE K_Code = 'W2'"));
        QCOMPARE(run([] { TransferDibalGoods(QStringLiteral("t"), true); }), QStringList{kMsgDibalNothing});
        QCOMPARE(db->Texts(), (QStringList{QStringLiteral("SELECT Code FROM dbo.Items []"),
                                           QStringLiteral("DELETE FROM dbo.Items WHERE Code = ? [555]")}));
        QCOMPARE(db->commits, 1);
        QVERIFY(items.isEmpty());

        TFExportToDataTarazo d;
        d.show();
        QVERIFY(!d.B_Generate->isEnabled() && !d.B_Transfer->isEnabled());
        d.LB_Kind->setCurrentRow(0);
        QVERIFY(d.B_Generate->isEnabled());
        QCOMPARE(run([&] { press(d.B_Generate); }), QStringList{kMsgDibalCodesDone});
        QVERIFY(d.B_Transfer->isEnabled());
        qxtest::SaveScreenshot(d, QStringLiteral("screen-FExportToDataTarazo"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || K_CodeFani, ',' ORDER BY K_Code) FROM dbo.KalaId")),
                 QStringLiteral("C1=100009,C2=100010,W1=100001,W2=100002"));
        QCOMPARE(run([&] { press(d.B_Transfer); }), QStringList{kMsgDibalTransferred});
        const QString ins = QStringLiteral("INSERT INTO dbo.Items (Id, Code, Barcode, Name1, Price, Type) VALUES (?, ?, ?, ?, ?, ?) ");
        QCOMPARE(db->Texts(), (QStringList{QStringLiteral("SELECT Code FROM dbo.Items []"),
                                           QStringLiteral("SELECT ISNULL(MAX(Id), 1) + 1 FROM dbo.Items []"),
                                           ins + QStringLiteral("[2, 100001, , Meat, 5000, 1]"),
                                           QStringLiteral("SELECT ISNULL(MAX(Id), 1) + 1 FROM dbo.Items []"),
                                           ins + QStringLiteral("[3, 100002, 62601, Cheese, 8001, 1]")}));
        w->year(QStringLiteral("UPDATE dbo.KalaId SET K_PrRe = 5500, K_Name1 = 'Beef' WHERE K_Code = 'W1'"));
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_CodeFani, K_PrRe, Point_Flag) VALUES "
                               "('W3', 'Fish', '100003', 900, true)"));
        QCOMPARE(run([&] { d.A_Weighed->trigger(); }), QStringList{kMsgDibalTransferred});
        QCOMPARE(db->Texts(), (QStringList{QStringLiteral("SELECT Code FROM dbo.Items []"),
                                           QStringLiteral("UPDATE dbo.Items SET Price = ? WHERE Code = ? [5500, 100001]"),
                                           QStringLiteral("UPDATE dbo.Items SET Price = ? WHERE Code = ? [8001, 100002]"),
                                           QStringLiteral("SELECT ISNULL(MAX(Id), 1) + 1 FROM dbo.Items []"),
                                           ins + QStringLiteral("[4, 100003, , Fish, 900, 1]")}));
        QCOMPARE(db->logins.last().integrated, true);
        QCOMPARE(db->logins.last().server, QStringLiteral("scalesrv"));
        QCOMPARE(db->logins.last().database, QStringLiteral("OnlineSales"));
        w->year(QStringLiteral("DELETE FROM dbo.KalaId WHERE K_Code = 'W3'"));
    }

    // A technical code that is no number stops the transfer with the error, and nothing of
    // it is committed.
    void codeNotANumber()
    {
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_CodeFani, K_PrRe, Point_Flag) VALUES "
                               "('W0', 'Odd', 'ABC123', 100, true)"));
        const QStringList shown = run([] { TransferDibalGoods(QStringLiteral("t"), true); });
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(u"ABC123"), qPrintable(shown[0]));
        QCOMPARE(db->commits, 0);
        QCOMPARE(db->disconnects, 1);
        w->year(QStringLiteral("DELETE FROM dbo.KalaId WHERE K_Code = 'W0'"));
    }

    // Counted goods of kind 'PR': those without a barcode skipped, Type 2.
    void countedTransfer()
    {
        QCOMPARE(run([] { TransferDibalGoods(QStringLiteral("t"), false); }), QStringList{kMsgDibalTransferred});
        QCOMPARE(db->Texts(), (QStringList{QStringLiteral("SELECT Code FROM dbo.Items []"),
                                           QStringLiteral("SELECT ISNULL(MAX(Id), 1) + 1 FROM dbo.Items []"),
                                           QStringLiteral("INSERT INTO dbo.Items (Id, Code, Barcode, Name1, Price, Type) VALUES "
                                                          "(?, ?, ?, ?, ?, ?) [2, 100010, 62602, Salt, 400, 2]")}));
    }

    // The wipe: its question, then the five statements in order, nothing shown after them;
    // No sends nothing.
    void wipe()
    {
        TFExportToDataTarazo d;
        db->statements.clear();
        {
            DialogScript script;
            script.Answer(mrNo);
            d.A_Wipe->trigger();
            QCOMPARE(script.Texts(), QStringList{kAskDibalWipe});
        }
        QVERIFY(db->statements.isEmpty());
        {
            DialogScript script;
            script.Answer(mrYes);
            d.A_Wipe->trigger();
            QCOMPARE(script.Texts(), QStringList{kAskDibalWipe});
        }
        QCOMPARE(db->Texts(), (QStringList{QStringLiteral("DELETE FROM dbo.Sales []"), QStringLiteral("DELETE FROM dbo.SalesCopy []"),
                                           QStringLiteral("DELETE FROM dbo.SalesView []"), QStringLiteral("DELETE FROM dbo.Items_Back []"),
                                           QStringLiteral("DELETE FROM dbo.Items []")}));
        QCOMPARE(db->commits, 1);
    }

    // The settings: "2008" with its login and the password in the shipped AES form and in
    // plain text (the workstation's own owner-only file); one made with the installation's
    // key no longer opens here (no session is handed the key) and is to be typed again;
    // another kind, "2008" without a user, a refused connection and no database adapter
    // at all give the connection failure text and nothing sent.
    void settings()
    {
        qxtest::KeptSession keep;
        w->SignedIn(QStringLiteral("5000"));
        dibal(QStringLiteral("2008"), QStringLiteral("scaleuser"), EncryptTextAes(QStringLiteral("pw-1")));
        run([] { WipeDibalDatabase(QStringLiteral("t")); });
        QCOMPARE(db->logins.size(), 1);
        QCOMPARE(db->logins[0].integrated, false);
        QCOMPARE(db->logins[0].user, QStringLiteral("scaleuser"));
        QCOMPARE(db->logins[0].password, QStringLiteral("pw-1"));
        dibal(QStringLiteral("2008"), QStringLiteral("scaleuser"), QStringLiteral("plain-pw"));
        run([] { WipeDibalDatabase(QStringLiteral("t")); });
        QCOMPARE(db->logins.last().password, QStringLiteral("plain-pw"));
        const qsizetype logins = db->logins.size();
        dibal(QStringLiteral("2008"), QStringLiteral("scaleuser"), QStringLiteral("SK2:") + SealSecret(QStringLiteral("pw-2"), QByteArray(32, '\x11')));
        QCOMPARE(run([] { WipeDibalDatabase(QStringLiteral("t")); }), QStringList{kMsgSecretUnreadable});
        QCOMPARE(db->logins.size(), logins);
        w->SignedOut();
        dibal(QStringLiteral("2012"));
        QCOMPARE(refused(), 0);
        dibal(QStringLiteral("2008"));
        QCOMPARE(refused(), 0);
        dibal(QStringLiteral("2000"));
        db->failConnect = QStringLiteral("login failed");
        QCOMPARE(refused(), 1);
        dev::RegisterScaleDatabase(nullptr);
        QCOMPARE(run([] { TransferDibalGoods(QStringLiteral("t"), true); }), QStringList{kMsgDibalConnect});
    }
};

QX_TEST_CLASS(TstScales)
QX_TEST_CLASS(TstDibalExport)

#include "tst_scales.moc"
