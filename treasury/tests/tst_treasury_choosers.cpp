// The treasury choosers as a person uses them: opened by VajhSelect and EditVajhSelect at
// their places; each digit typed (Latin or Persian) or each click runs its main-window
// action with that action's own right, and the chooser stays open; 6 in the correction
// chooser and other keys do nothing; an action the user has no right to shows its refusal;
// Esc frees the chooser. The actions keep their names and rights here and open a stand-in
// that records which ran, so the chooser is tested apart from the screens behind it.

#include "core/UAccess.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "platform/widgets/Placement.h"
#include "ledger/ULedgerActions.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "treasury/USelect_NEVajh.h"
#include "treasury/USelect_Vajh.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

class TStandInChoice : public QWidget {
    Q_OBJECT
public:
    explicit TStandInChoice(QWidget* owner = nullptr) : QWidget(owner) {}
};

} // namespace

class TstTreasuryChoosers : public QObject {
    Q_OBJECT

    QStringList ran;   // the chooser actions that got past their right, in order

    // The main window's row of that name, made into its action.
    static TActionDef def(const char* name)
    {
        for (const TMainActionRow& row : MainActionRows())
            if (QByteArray(row.name) == name)
                return MainActionDef(row);
        return {};
    }

private slots:
    void choosers()
    {
        RegisterLedgerActions();
        if (!IsFormRegistered(QStringLiteral("TFSelect_Vajh")))
            RegisterTreasuryChoosers();
        RegisterScreen<TStandInChoice>(QStringLiteral("TStandInChoice"));
        QWidget main;
        main.resize(1400, 900);
        auto* area = new QMdiArea(&main);
        area->resize(1400, 900);
        TActionDispatcher actions(area, &main);
        const QStringList chosen{"NewPardakhteVajh", "New_DaryafteVajh", "P_Cheqe", "D_Cheqe", "SetInFlow",
                                 "AutoAmaliat", "Edit_PardakhteVajh", "Edit_DaryafteVajh", "Edit_ChangeInCheqe",
                                 "ViewDiretInSanad"};
        for (const QString& name : chosen) {
            TActionDef d = def(name.toLatin1().constData());
            QCOMPARE(d.name, name);   // the main window has that action
            d.preCheck = {};          // the accounts' checks are the screens' own tests
            d.check = {};
            d.available = {};
            d.formClass = QStringLiteral("TStandInChoice");
            d.opening.clear();
            d.formFor = {};
            d.steps.clear();
            d.modes.clear();
            d.kind = TOpenKind::MdiChild;
            d.find = TFindKind::NoFind;
            d.finish = [this, name](QWidget*) { ran << name; };
            actions.Add(d);
        }
        actions.Add(def("VajhSelect"));
        actions.Add(def("EditVajhSelect"));
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&actions);
        auto back = qScopeGuard([before] { SetScreenOpener(before); });

        // Every right the choices test, granted; SetInFlow's taken away below.
        const QStringList rights{"F_ResidVajh_D", "F_ResidVajh_P", "F_D_Cheqe", "F_P_Cheqe", "F_SetInFlowCheqe",
                                 "F_ViewCheqe"};
        QList<quint32> kept;
        for (const QString& r : rights) {
            kept << UserAccess.Raw(FindAccessEntry(r));
            UserAccess.SetRaw(FindAccessEntry(r), 0xF);
        }
        auto restore = qScopeGuard([&] {
            for (int i = 0; i < rights.size(); ++i)
                UserAccess.SetRaw(FindAccessEntry(rights[i]), kept[i]);
        });
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));

        // Placed by the main window's work area: 660 from the left, a quarter of its height
        // less 100 or more 200 from the top.
        const QSize area0 = ui::WorkArea();
        ui::SetWorkArea(QSize(1400, 900));
        QCOMPARE(def("VajhSelect").position(), QPoint(660, 125));
        QCOMPARE(def("EditVajhSelect").position(), QPoint(660, 425));
        ui::SetWorkArea(area0);

        // A key typed as the user does: back on the chooser (the screen a choice opened took
        // the focus), to the widget that has the focus there.
        const auto type = [area](QWidget* chooser, auto key) {
            QApplication::setActiveWindow(chooser->window());
            area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(chooser->parentWidget()));
            QWidget* to = QApplication::focusWidget();
            QVERIFY2(to && chooser->isAncestorOf(to), qPrintable(to ? to->objectName() : QStringLiteral("none")));
            QTest::keyClick(to, key);
        };
        actions.Execute(QStringLiteral("VajhSelect"));
        QPointer<TFSelect_Vajh> c = qobject_cast<TFSelect_Vajh*>(actions.LastScreen());
        QVERIFY(c);
        QCOMPARE(c->objectName(), QStringLiteral("FSelect_Vajh"));
        QCOMPARE(c->Label1->text(), QStringLiteral("مديـــــــريت وجـــــــوه"));
        QStringList captions;
        for (QPushButton* b : c->Button)
            captions << b->text();
        QCOMPARE(captions, (QStringList{"پرداخت وجه = 1", "دريافت وجه = 2", "عمليات برروي اسناد پرداختي = 3",
                                        "عمليات برروي اسناد دريافتي = 4", "در جريان وصول گذاشتن چک  = 5",
                                        "عمليات حسابداري خودکار = 6"}));
        // Typed digits anywhere in the chooser, the Persian one alike; a letter, 0 and 7 nothing.
        c->Button[0]->setFocus();
        QTest::keyClick(c->Button[0], Qt::Key_A);
        QTest::keyClick(c->Button[0], Qt::Key_0);
        QTest::keyClick(c->Button[0], Qt::Key_7);
        QVERIFY(ran.isEmpty());
        for (char k : {'1', '2', '3', '4', '5', '6'}) {
            QVERIFY(c);
            type(c, k);
        }
        QVERIFY(c);
        QCOMPARE(ran, chosen.mid(0, 6));
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
        QCOMPARE(QApplication::focusWidget(), c->Button[5]);
        ran.clear();
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
        QTest::sendKeyEvent(QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("۴"),
                            Qt::NoModifier);
        QCOMPARE(ran, QStringList{"D_Cheqe"});
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
        QCOMPARE(QApplication::focusWidget(), c->Button[3]);
        ran.clear();
        QTest::mouseClick(c->Button[2], Qt::LeftButton);
        QCOMPARE(ran, QStringList{"P_Cheqe"});

        // Without the right: that action's refusal, nothing opened, the chooser still open.
        UserAccess.SetRaw(FindAccessEntry(QStringLiteral("F_SetInFlowCheqe")), 0);
        ran.clear();
        const int children = actions.MdiChildCount();
        {
            qxtest::DialogScript script;
            script.Answer(mrClose);
            type(c, '5');
            QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        }
        QVERIFY(c);
        QVERIFY(ran.isEmpty());
        QCOMPARE(actions.MdiChildCount(), children);
        // Opened again, the one chooser comes to the front.
        actions.Execute(QStringLiteral("VajhSelect"));
        QCOMPARE(actions.ScreenVariable(QStringLiteral("TFSelect_Vajh")), c.data());
        type(c, Qt::Key_Escape);
        QTest::qWait(0);
        QVERIFY(c.isNull());

        actions.Execute(QStringLiteral("EditVajhSelect"));
        QPointer<TFSelect_NEVajh> e = qobject_cast<TFSelect_NEVajh*>(actions.LastScreen());
        QVERIFY(e);
        QCOMPARE(e->objectName(), QStringLiteral("FSelect_NEVajh"));
        QCOMPARE(e->Label1->text(), QStringLiteral("مديريت اصلاح وجــــــــــوه"));
        captions.clear();
        for (QPushButton* b : e->Button)
            captions << b->text();
        QCOMPARE(captions, (QStringList{"پرداخت وجه = 1", "دريافت وجه = 2", "مشاهده و حذف تغييرات        چک = 3",
                                        "مشاهده و حذف  اسناد خودکار = 4"}));
        e->Button[0]->setFocus();
        ran.clear();
        for (char k : {'6', '5', '1', '2', '3', '4'})
            type(e, k);
        QVERIFY(e);
        QCOMPARE(ran, chosen.mid(6));
        type(e, Qt::Key_Escape);
        QTest::qWait(0);
        QVERIFY(e.isNull());
    }
};

QX_TEST_CLASS(TstTreasuryChoosers)
#include "tst_treasury_choosers.moc"
