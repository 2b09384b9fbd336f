// A bank's gateway and instrument dialogs, driven by keys and clicks: the gateway's
// refusals in order with the focus on the box each is about; the passwords written only in
// the stored form the server makes, which the sender opens again; a stored password never
// shown and kept when the box is left empty; a user whose group lacks the bank rights gets
// no stored form and is told why; and both dialogs' keys (Enter from box to box and on the
// focused button, Tab's order, Ctrl+S confirming nothing, Esc as abort, cancel).

#include "core/UMessages.h"
#include "core/URecord.h"
#include "core/USecrets.h"
#include "platform/db/StoredProc.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/LeaveDialog.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UBankPayLinks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

int callProc(db::Connection& c, const QString& name, const TRecord& r, const QStringList& args)
{
    db::StoredProc p(&c);
    p.SetStoredProcName(name);
    p.Prepare();
    TRecord given;
    for (const QString& a : args)
        given.Set(a, r.Value(a));
    BindParams(p, given);
    p.ExecProc();
    return p.ReturnValue().toInt();
}

QWidget* child(QDialog& d, const QString& name)
{
    auto* w = d.findChild<QWidget*>(name);
    if (!w)
        qFatal("no child %s", qPrintable(name));
    return w;
}
QLineEdit* box(QDialog& d, const char* name) { return qobject_cast<QLineEdit*>(child(d, QString::fromLatin1(name))); }
QPushButton* okButton(QDialog& d) { return qobject_cast<QPushButton*>(child(d, QStringLiteral("B_Ok"))); }

// The messages shown, without the dialog under test.
QStringList messages(const qxtest::DialogScript& script)
{
    QStringList out;
    for (const auto& s : script.ShownDialogs())
        if (s.className == QLatin1String("TMsgDlgForm"))
            out << s.text;
    return out;
}

void clickOk(QDialog& d) { QTest::mouseClick(okButton(d), Qt::LeftButton); }

} // namespace

class TstBankPayLinks : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("paylinks"));
        w->year(QStringLiteral("INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES ('10101', 'ملت', 3, '1001');"
                               "INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1', 'ملت', '10101');"));
    }
    void cleanupTestCase() { w.reset(); }

    // The gateway: code, name, user name and password refused in that order, each with the
    // focus on its box; the password sealed by the server, written as sealed and opened
    // again by a sender; changed, the stored password is not shown and, left empty, stays.
    void gatewayPasswordStoredEnciphered()
    {
        // The bank list's opener works as the manager's own login, whose group holds the
        // bank rights that write the passwords: the server makes their stored form.
        qxtest::KeptSession keep;
        w->SignedIn(QStringLiteral("5000"));
        auto signOut = qScopeGuard([this] { w->SignedOut(); });
        qxtest::DialogScript script;
        const QStringList expected{QStringLiteral("لطفا کد درگاه را وارد نمایید."), QStringLiteral("لطفا نام درگاه را وارد نمایید."),
                                   QStringLiteral("لطفا نام کاربری را وارد نمایید"), QStringLiteral("لطفا رمز عبور را وارد نمایید")};
        QStringList focused;
        script.Do([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            QCOMPARE(d.windowTitle(), QStringLiteral("درگاه پرداخت الکترونیکی - ملت"));
            QCOMPARE(qobject_cast<QLabel*>(child(d, QStringLiteral("RzEpNAme")))->text(), QStringLiteral("ملت"));
            QCOMPARE(box(d, "Cx_EpPass")->echoMode(), QLineEdit::Password);
            QVERIFY(qobject_cast<QCheckBox*>(child(d, QStringLiteral("Ch_EPActive")))->isChecked());
            for (const char* name : {"Cx_EPCode", "Cx_EPName", "Cx_EPUser", "Cx_EpPass"}) {
                clickOk(d);
                focused << d.focusWidget()->objectName();
                QTest::keyClicks(box(d, name), QStringLiteral("v-") + QString::fromLatin1(name));
            }
            box(d, "Cx_EpPass")->clear();
            QTest::keyClicks(box(d, "Cx_EpPass"), QStringLiteral("s3cret!"));
            QTest::keyClicks(box(d, "Cx_EPCode"), QStringLiteral("  "));
            qxtest::SaveScreenshot(d, QStringLiteral("bank-gateway-dialog"));
            clickOk(d);
        });
        for (int i = 0; i < expected.size(); ++i)
            script.Accept();
        TRecord r{{QStringLiteral("Active"), true}};
        QVERIFY(AskEPayment(nullptr, QStringLiteral("ملت"), r));
        QCOMPARE(messages(script), expected);
        QCOMPARE(focused, (QStringList{"Cx_EPCode", "Cx_EPName", "Cx_EPUser", "Cx_EpPass"}));
        QVERIFY(script.Unexpected().isEmpty());
        const QString cipher = r.Text(u"Pass");
        QVERIFY2(cipher.startsWith(QStringLiteral("SK3:")) && !cipher.contains(QStringLiteral("s3cret")), qPrintable(cipher));
        QCOMPARE(r.Text(u"PayLinkID"), QStringLiteral("v-Cx_EPCode"));   // trimmed
        QCOMPARE(r.Text(u"PayLinkKind"), QStringLiteral("ESP"));
        QCOMPARE(r.Value(u"Active").toBool(), true);
        r.Set(QStringLiteral("B_Code"), QStringLiteral("1"));
        const int id = callProc(w->co(), QStringLiteral("New_BankEPaymenr"), r,
                                {"B_Code", "PayLinkID", "PayLinkName", "PayLinkKind", "UserName", "Pass", "PayLinkDesc", "Active"});
        QVERIFY(id > 0);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT Pass FROM Bank_EPayment WHERE RowID = %1").arg(id)).toString(), cipher);
        // The debtors' list, a sender, opens it (the manager's group holds every right).
        QCOMPARE(OpenPeerSecret(w->co(), QStringLiteral("301301"), QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                QString::number(id)),
                 QStringLiteral("s3cret!"));

        // Changed: the boxes show the row, the password box is empty with a hint; Enter
        // walks the boxes to OK and confirms there.
        script.Clear();
        TRecord g{{QStringLiteral("RowID"), id},           {QStringLiteral("PayLinkID"), QStringLiteral("G1")},
                  {QStringLiteral("PayLinkName"), QStringLiteral("سیزپی")}, {QStringLiteral("PayLinkKind"), QStringLiteral("XYZ")},
                  {QStringLiteral("UserName"), QStringLiteral("shop")},    {QStringLiteral("Active"), false}};
        script.Do([](QDialog& d) {
            QApplication::setActiveWindow(&d);
            QCOMPARE(box(d, "Cx_EPCode")->text(), QStringLiteral("G1"));
            QCOMPARE(qobject_cast<QComboBox*>(child(d, QStringLiteral("Cx_EpKind")))->currentIndex(), 0);
            QVERIFY(!qobject_cast<QCheckBox*>(child(d, QStringLiteral("Ch_EPActive")))->isChecked());
            QVERIFY(box(d, "Cx_EpPass")->text().isEmpty());
            QCOMPARE(box(d, "Cx_EpPass")->placeholderText(), QStringLiteral("********"));
            for (int i = 0; i < 8 && d.isVisible(); ++i)
                QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        });
        QVERIFY(AskEPayment(nullptr, QStringLiteral("ملت"), g));
        QVERIFY(messages(script).isEmpty());
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(g.Text(u"Pass"), cipher);
        QCOMPARE(g.Text(u"PayLinkKind"), QStringLiteral("ESP"));
        QVERIFY(!g.Value(u"PayLinkDesc").isValid() || g.Value(u"PayLinkDesc").isNull());
    }

    // The instrument: its number required; the password goes sealed, a NULL one keeps it;
    // a user whose group lacks the bank rights gets no stored form: nothing is given back
    // and the refusal is shown.
    void terminalPasswordStoredEnciphered()
    {
        qxtest::KeptSession keep;
        w->SignedIn(QStringLiteral("5000"));
        auto signOut = qScopeGuard([this] { w->SignedOut(); });
        qxtest::DialogScript script;
        QString refusedOn;
        script.Do([&](QDialog& d) {
                  QApplication::setActiveWindow(&d);
                  QCOMPARE(d.windowTitle(), QStringLiteral("ابزارهای پرداخت در سامانه مودیان - ملت"));
                  QCOMPARE(qobject_cast<QLabel*>(child(d, QStringLiteral("RzTP")))->text(), QStringLiteral("ملت"));
                  QCOMPARE(box(d, "Cx_TPass")->echoMode(), QLineEdit::Password);
                  QTest::keyClicks(box(d, "Cx_TIinn"), QStringLiteral("1"));
                  clickOk(d);
                  refusedOn = d.focusWidget()->objectName();
                  QTest::keyClicks(box(d, "Cx_TID"), QStringLiteral("T-9001"));
                  auto* kind = qobject_cast<QComboBox*>(child(d, QStringLiteral("Ch_TKind")));
                  kind->setCurrentIndex(1);
                  QTest::keyClicks(box(d, "Cx_TPass"), QStringLiteral("pin-77"));
                  qxtest::SaveScreenshot(d, QStringLiteral("bank-terminal-dialog"));
                  box(d, "Cx_TUserName")->setFocus();
                  QTest::keyClick(box(d, "Cx_TUserName"), Qt::Key_Return);
                  QTest::keyClick(box(d, "Cx_TPass"), Qt::Key_Return);
                  QCOMPARE(d.focusWidget(), okButton(d));
                  QTest::keyClick(okButton(d), Qt::Key_Return);
              })
            .Accept();
        TRecord t;
        QVERIFY(AskBankTerminal(nullptr, QStringLiteral("ملت"), t));
        QCOMPARE(messages(script), QStringList{QStringLiteral("لطفا کد درگاه را وارد نمایید.")});
        QCOMPARE(refusedOn, QStringLiteral("Cx_TID"));
        QCOMPARE(t.Value(u"TKind").toInt(), 1);
        // Sealed before it is given back (the column's trigger would seal a clear text too).
        QVERIFY2(t.Text(u"TPass").startsWith(QStringLiteral("SK3:")) && !t.Text(u"TPass").contains(QStringLiteral("pin")),
                 qPrintable(t.Text(u"TPass")));
        t.Set(QStringLiteral("B_Code"), QStringLiteral("1"));
        const int term = callProc(w->co(), QStringLiteral("New_Bank_Terminal"), t, {"B_Code", "TID", "TIinn", "TKind", "TPass"});
        QVERIFY(term > 0);
        TRecord kept{{QStringLiteral("RowID"), term}, {QStringLiteral("TID"), QStringLiteral("T-9002")}, {QStringLiteral("TKind"), 1},
                     {QStringLiteral("TPass"), QVariant()}};
        QCOMPARE(callProc(w->co(), QStringLiteral("Edit_Bank_Terminal"), kept, {"RowID", "TID", "TKind", "TPass"}), 1);
        const QString stored = w->yearValue(QStringLiteral("SELECT TPass FROM Bank_Terminal WHERE RowID = %1").arg(term)).toString();
        QVERIFY(stored.startsWith(QStringLiteral("SK3:")));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT dbo._OpenSealed('dbo.bank_terminal', 'tpass', '%1')").arg(stored)).toString(),
                 QStringLiteral("pin-77"));
        QVERIFY(!w->yearValue(QStringLiteral("SELECT count(*) FROM Bank_Terminal WHERE TPass LIKE '%pin%'")).toBool());

        // Changed with nothing typed, the stored password comes back as it is; a kind the
        // list does not know shows as POS.
        script.Clear();
        TRecord e{{QStringLiteral("RowID"), term}, {QStringLiteral("TID"), QStringLiteral("T-9002")}, {QStringLiteral("TKind"), 7}};
        script.Do([](QDialog& d) {
            QCOMPARE(qobject_cast<QComboBox*>(child(d, QStringLiteral("Ch_TKind")))->currentText(), QStringLiteral("POS"));
            QCOMPARE(box(d, "Cx_TPass")->placeholderText(), QStringLiteral("********"));
            clickOk(d);
        });
        QVERIFY(AskBankTerminal(nullptr, QStringLiteral("ملت"), e));
        QCOMPARE(e.Text(u"TPass"), stored);
        QCOMPARE(e.Value(u"TKind").toInt(), 0);

        // A user whose group lacks the bank rights.
        w->year(QStringLiteral("INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش');"
                               "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active) VALUES ('6000', 'فروشنده', '100', true)"));
        w->SignedIn(QStringLiteral("6000"));
        script.Clear();
        script.Do([](QDialog& d) {
                  QTest::keyClicks(box(d, "Cx_TID"), QStringLiteral("T-9003"));
                  QTest::keyClicks(box(d, "Cx_TPass"), QStringLiteral("pin-88"));
                  clickOk(d);
              })
            .Accept();
        TRecord n;
        QVERIFY(!AskBankTerminal(nullptr, QStringLiteral("ملت"), n));
        QCOMPARE(messages(script), QStringList{kMsgSecretRefused});
        QVERIFY(!n.Has(u"TPass"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Both dialogs' keys: the focus starts on the first box; Tab walks the boxes in the
    // order shown, then OK and cancel, and back; Enter walks the same boxes to OK; Ctrl+S
    // confirms nothing; Esc leaves as abort and the cancel button as cancel, neither asking
    // though a box holds text; nothing is given back.
    void keys_data()
    {
        QTest::addColumn<bool>("gateway");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("byEscape");
        const QStringList gateway{"Cx_EPCode", "Cx_EPName", "Cx_EpKind", "Cx_EPUser", "Cx_EpPass", "Cx_EpDesc", "Ch_EPActive"};
        const QStringList terminal{"Cx_TID", "Cx_TIinn", "Cx_TAcceptorNu", "Ch_TKind", "Cx_TUserName", "Cx_TPass"};
        QTest::newRow("gateway, Esc") << true << gateway << true;
        QTest::newRow("gateway, cancel") << true << gateway << false;
        QTest::newRow("instrument, Esc") << false << terminal << true;
        QTest::newRow("instrument, cancel") << false << terminal << false;
    }
    void keys()
    {
        QFETCH(bool, gateway);
        QFETCH(QStringList, boxes);
        QFETCH(bool, byEscape);
        qxtest::DialogScript script;
        QStringList tabbed, entered;
        int left = -2;
        bool openAfterCtrlS = false;
        script.Do([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            for (int i = 0; i < boxes.size() + 3; ++i) {
                tabbed << d.focusWidget()->objectName();
                QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            }
            child(d, boxes.first())->setFocus();
            for (int i = 0; i < boxes.size(); ++i) {
                entered << d.focusWidget()->objectName();
                QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            }
            entered << d.focusWidget()->objectName();
            QTest::keyClicks(box(d, gateway ? "Cx_EPCode" : "Cx_TID"), QStringLiteral("X1"));
            QTest::keyClicks(box(d, gateway ? "Cx_EPName" : "Cx_TIinn"), QStringLiteral("X2"));
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
            openAfterCtrlS = d.isVisible();
            left = qxtest::LeaveDialog(d, byEscape);
        });
        TRecord r;
        QVERIFY(!(gateway ? AskEPayment(nullptr, QStringLiteral("ملت"), r) : AskBankTerminal(nullptr, QStringLiteral("ملت"), r)));
        QStringList cycle = boxes;
        cycle << QStringLiteral("B_Ok") << QStringLiteral("B_Cancel") << boxes.first();
        QCOMPARE(tabbed, cycle);
        QCOMPARE(entered, QStringList(boxes) << QStringLiteral("B_Ok"));
        QVERIFY(openAfterCtrlS);
        QCOMPARE(left, byEscape ? int(mrAbort) : int(QDialog::Rejected));
        QVERIFY(messages(script).isEmpty());
        QVERIFY(script.Unexpected().isEmpty());
        QVERIFY(r.Names().isEmpty());
    }
};

QX_TEST_CLASS(TstBankPayLinks)

#include "tst_bank_paylinks.moc"
