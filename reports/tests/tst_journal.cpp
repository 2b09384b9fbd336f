// The journal over a fixture of vouchers before, in and after a period (one final, one
// unbalanced, an opening and a closing voucher, and one of the second set): each journal
// kind against a recomputation from the lines, the report modes and the searches; the
// screen driven by its keys and buttons: the period panel per kind, F5 over the whole
// range, the searches sent for the detail level only, the layout per kind, Esc and the
// drill-down refused without the voucher right.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ledger/UAccountReport.h"
#include "reports/accounting/URepDaftarRozname.h"
#include "reports/accounting/URepRozname.h"
#include "core/USolarDate.h"
#include "core/UGlobals.h"
#include "platform/report/Report.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QRegularExpression>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString amount(const QVariant& v) { return QString::number(v.toString().toDouble(), 'f', 0); }

} // namespace

class TstJournal : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // The journal's rows as "voucher|code|debit|credit|note".
    QStringList journal(const QString& kind, int mode, int set, const QVariant& text = {}, const QVariant& price = {})
    {
        QStringList out;
        for (const auto& r : w->co()
                                 .Execute(QStringLiteral("SELECT M_Num, Acc_Code, Bedeh, Bestan, coalesce(Note, ''), User_Date "
                                                         "FROM dbo.usp_RepRozname($1, '2026-04-01', '2026-06-30', $2, $3, $4, $5)"),
                                          {kind, mode, text, price, set})
                                 .rows)
            out << r.at(0).toString() + u'|' + r.at(1).toString() + u'|' + amount(r.at(2)) + u'|' + amount(r.at(3)) + u'|'
                       + r.at(4).toString();
        return out;
    }

    // The same recomputed from the lines of the period's vouchers (listed in the voucher
    // set's order): per voucher, the account cut to len (0: the line's own) and the side,
    // debit rows first, by code; len -1: the lines as they are.
    QStringList recomputed(int len, int set, const QString& vouchers)
    {
        const QString heads = set == 2 ? QStringLiteral("HeadS2") : QStringLiteral("HeadS");
        const QString lines = set == 2 ? QStringLiteral("Sanad2") : QStringLiteral("Sanad");
        const auto rows = w->co()
                              .Execute(QStringLiteral("SELECT h.M_Num, s.Acc_Code, s.Type, s.BEDEH, s.BESTAN, s.NOTE FROM dbo.%1 h "
                                                      "JOIN dbo.%2 s ON s.Num = h.A_Num WHERE h.M_Num = ANY ($1::int[]) "
                                                      "ORDER BY h.User_Date, h.M_Num, s.ID")
                                           .arg(heads, lines),
                                       {vouchers})
                              .rows;
        QStringList out;
        if (len < 0) {
            for (const auto& r : rows)
                out << r.at(0).toString() + u'|' + r.at(1).toString() + u'|' + amount(r.at(3)) + u'|' + amount(r.at(4)) + u'|'
                           + r.at(5).toString();
            return out;
        }
        struct Sum {
            double d = 0, c = 0;
            QStringList notes;
            bool noNote = false;
        };
        QList<int> order;
        QMap<int, QMap<QString, Sum>> byVoucher;   // key: side then code
        for (const auto& r : rows) {
            const int m = r.at(0).toInt();
            if (!order.contains(m))
                order << m;
            const QString code = len == 0 ? r.at(1).toString() : r.at(1).toString().left(len);
            Sum& s = byVoucher[m][(r.at(2).toBool() ? u'1' : u'0') + code];
            s.d += r.at(3).toString().toDouble();
            s.c += r.at(4).toString().toDouble();
            if (r.at(5).isNull())
                s.noNote = true;
            else if (!s.notes.contains(r.at(5).toString()))
                s.notes << r.at(5).toString();
        }
        for (int m : order)
            for (auto it = byVoucher[m].begin(); it != byVoucher[m].end(); ++it)
                out << QString::number(m) + u'|' + it.key().mid(1) + u'|' + QString::number(it->d, 'f', 0) + u'|'
                           + QString::number(it->c, 'f', 0) + u'|'
                           + (it->notes.size() == 1 && !it->noNote ? it->notes.first() : QString());
        return out;
    }

    // The comprehensive journal's rows as "key|code|debit|credit".
    QStringList comprehensive(const QString& level, const QString& groupBy, const QString& filter, int set, int mode = 0,
                              const QString& from = QStringLiteral("2026/03/21"), const QString& to = QStringLiteral("2026/07/21"))
    {
        QStringList out;
        for (const auto& r : w->co()
                                 .Execute(QStringLiteral("SELECT GroupBy, Acc_Code, S_Bed, S_Bes, S_Date FROM dbo.usp_RepRozname("
                                                         "RepKind => $1, AzDate => $2, TaDate => $3, S_Kind => $4, "
                                                         "Search_Text => NULL, Search_Price => 0, S_Type => $5, S_Filter => $6, "
                                                         "GroupBy => $7) ORDER BY rID"),
                                          {level, from, to, mode, set, filter, groupBy})
                                 .rows) {
            // The date column: the day, the week's Saturday, the month's first day.
            if (groupBy != u"M" && r.at(4).toString() != r.at(0).toString())
                return {QStringLiteral("bad date ") + r.at(4).toString()};
            out << r.at(0).toString() + u'|' + r.at(1).toString() + u'|' + amount(r.at(2)) + u'|' + amount(r.at(3));
        }
        return out;
    }

    // The same recomputed from the lines: the code cut to len, the period key worked out
    // here from each voucher's date.
    QStringList comprehensiveFromLines(int len, const QString& groupBy, const QString& filter, int set, int mode = 0)
    {
        const QString heads = set == 2 ? QStringLiteral("HeadS2") : QStringLiteral("HeadS");
        const QString lines = set == 2 ? QStringLiteral("Sanad2") : QStringLiteral("Sanad");
        const QString special = set == 2 ? QStringLiteral("''") : QStringLiteral("coalesce((SELECT v.S_Type FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num), '')");
        const auto rows = w->co()
                              .Execute(QStringLiteral("SELECT h.User_Date::date, s.Acc_Code, s.BEDEH, s.BESTAN, %3, "
                                                      "dbo._VoucherState(h.Fiexd, h.Balance) FROM dbo.%1 h JOIN dbo.%2 s ON s.Num = h.A_Num "
                                                      "WHERE h.User_Date >= '2026-03-21' AND h.User_Date < '2026-07-22'")
                                           .arg(heads, lines, special),
                                       {})
                              .rows;
        QMap<QString, QPair<double, double>> sums;
        for (const auto& r : rows) {
            const QString sp = r.at(4).toString();
            if ((filter == u"EFT" && sp != u"OpenAcc") || (filter == u"EKH" && sp != u"CloseAcc")
                || (filter == u"AML" && !sp.isEmpty()))
                continue;
            const QString state = r.at(5).toString();
            if ((mode == 1 && state != u"F") || (mode == 2 && state == u"N"))
                continue;
            const QString code = r.at(1).toString();
            if (code.size() < len)
                continue;
            const QDate d = r.at(0).toDate();
            const QString key = groupBy == u"W"   ? DateToFarsiStr(d.addDays(-((d.dayOfWeek() + 1) % 7)))
                                : groupBy == u"M" ? DateToFarsiStr(d).left(7)
                                                  : DateToFarsiStr(d);
            auto& x = sums[key + u'|' + code.left(len)];
            x.first += r.at(2).toString().toDouble();
            x.second += r.at(3).toString().toDouble();
        }
        QStringList out;
        for (auto it = sums.begin(); it != sums.end(); ++it)
            if (it->first != 0 || it->second != 0)
                out << it.key() + u'|' + QString::number(it->first, 'f', 0) + u'|' + QString::number(it->second, 'f', 0);
        return out;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("journal"));
        RegisterJournalScreens();
        RegisterComprehensiveJournalScreen();
        // 301 before the period, 302 final, 303 unbalanced, 304 the opening voucher, 305 the
        // closing one, 306 after; 401 of the second set.
        w->co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (301, 301, '2026-03-25', false), "
            "(302, 302, '2026-04-25', false), (303, 303, '2026-05-02', false), (304, 304, '2026-04-01', false), "
            "(305, 305, '2026-06-30', false), (306, 306, '2026-07-01', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "(301, '1001000100001', false, 1000, 0, 'قبل'), (301, '20010001', true, 0, 1000, 'قبل'), "
            "(302, '1001000100001', false, 100, 0, 'فروش نقدي'), (302, '10010002', false, 50, 0, 'فروش نقدي'), "
            "(302, '1002000200001', true, 0, 150, 'فروش'), "
            "(303, '1001000100001', false, 30, 0, 'الف'), (303, '1001000100001', false, 20, 0, 'ب'), "
            "(303, '20010001', true, 0, 40, NULL), "
            "(304, '1002000200001', false, 500, 0, 'افتتاحيه'), (304, '20010001', true, 0, 500, 'افتتاحيه'), "
            "(305, '20010001', false, 540, 0, 'اختتاميه'), (305, '1002000200001', true, 0, 350, 'اختتاميه'), "
            "(305, '1001000100001', true, 0, 190, 'اختتاميه'), "
            "(306, '1001000100001', false, 7, 0, 'بعد'), (306, '20010001', true, 0, 7, 'بعد');"
            "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 302;"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (304, 304, 'OpenAcc'), (305, 305, 'CloseAcc');"
            "INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, Fiexd) VALUES (401, 401, '2026-04-20', false), "
            "(402, 402, '2026-08-20', false);"
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "(401, '1001000100001', false, 40, 0, 'دوم'), (401, '1001000100001', false, 5, 0, 'دوم'), "
            "(401, '10010002', true, 0, 45, 'دوم'), (402, '10010002', false, 9, 0, 'بعد');"));
    }

    // Each kind of both sets against the lines; the modes; the searches before grouping.
    void kinds()
    {
        const QString inPeriod = QStringLiteral("{304,302,303,305}");
        struct Case {
            const char* kind;
            int len;
        };
        for (const Case& c : {Case{"k", 4}, Case{"m", 8}, Case{"t", 0}, Case{"a", -1}}) {
            QCOMPARE(journal(QString::fromLatin1(c.kind), 0, 1), recomputed(c.len, 1, inPeriod));
            QCOMPARE(journal(QString::fromLatin1(c.kind), 0, 2), recomputed(c.len, 2, QStringLiteral("{401}")));
        }
        // The general level spelt out: debit rows first, the shared description kept.
        QCOMPARE(journal(QStringLiteral("k"), 1, 1),
                 (QStringList{"302|1001|150|0|فروش نقدي", "302|1002|0|150|فروش"}));
        // Balanced vouchers only: the unbalanced one leaves.
        QCOMPARE(journal(QStringLiteral("k"), 2, 1).filter(QRegularExpression(QStringLiteral("^303"))), QStringList());
        QCOMPARE(journal(QStringLiteral("k"), 2, 1).size(), recomputed(4, 1, QStringLiteral("{304,302,305}")).size());
        // The searches keep lines before the grouping: the description in the comparison
        // form (ي = ی), the amount on either side.
        QCOMPARE(journal(QStringLiteral("t"), 0, 1, QStringLiteral("نقدی")),
                 (QStringList{"302|1001000100001|100|0|فروش نقدي", "302|10010002|50|0|فروش نقدي"}));
        QCOMPARE(journal(QStringLiteral("a"), 0, 1, {}, 20), QStringList{"303|1001000100001|20|0|ب"});
        QCOMPARE(journal(QStringLiteral("k"), 0, 1, QStringLiteral("الف")), QStringList{"303|1001|30|0|الف"});

        // The standard form: the general rows' totals are each voucher's own.
        for (int set : {1, 2}) {
            const auto rows = w->co()
                                  .Execute(QStringLiteral("SELECT j.M_Num, sum(j.Bedeh)::text, sum(j.Bestan)::text, "
                                                          "sum(j.Moein)::text, sum(j.Tafzil)::text "
                                                          "FROM dbo.usp_RepRozname('e', '2026-04-01', '2026-06-30', 0, NULL, NULL, $1) j "
                                                          "GROUP BY j.M_Num ORDER BY j.M_Num"),
                                           {set})
                                  .rows;
            const auto own = w->co()
                                 .Execute(QStringLiteral("SELECT h.M_Num, sum(s.BEDEH)::text, sum(s.BESTAN)::text, "
                                                         "sum(s.BEDEH + s.BESTAN)::text FROM dbo.%1 h JOIN dbo.%2 s ON s.Num = h.A_Num "
                                                         "WHERE h.User_Date BETWEEN '2026-04-01' AND '2026-06-30' "
                                                         "GROUP BY h.M_Num ORDER BY h.M_Num")
                                              .arg(set == 2 ? QStringLiteral("HeadS2") : QStringLiteral("HeadS"),
                                                   set == 2 ? QStringLiteral("Sanad2") : QStringLiteral("Sanad")),
                                          {})
                                 .rows;
            QCOMPARE(rows.size(), own.size());
            for (int i = 0; i < rows.size(); ++i) {
                QCOMPARE(rows[i].at(0).toInt(), own[i].at(0).toInt());
                QCOMPARE(amount(rows[i].at(1)), amount(own[i].at(1)));
                QCOMPARE(amount(rows[i].at(2)), amount(own[i].at(2)));
                // Every line's amount once at the subsidiary level.
                QCOMPARE(amount(rows[i].at(3)), amount(own[i].at(3)));
            }
        }
        // An unknown kind is refused, not answered empty.
        bool refused = false;
        try {
            w->co().Execute(QStringLiteral("SELECT * FROM dbo.usp_RepRozname('x', NULL, NULL, 0, NULL, NULL, 1)"), {});
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // The general level reads the rows the lines' triggers keep: they follow every change
    // of the lines (a description on one line of a shared one, a line to another account,
    // side or voucher, a line deleted, lines added with the same and with another
    // description, in both sets), and while the light form is on the journal reads the
    // lines. Rolled back: the other cases read the fixture as it was.
    void generalLevelFollowsTheLines()
    {
        const QString inPeriod = QStringLiteral("{304,302,303,305}");
        db::Transaction t(w->co());
        const QStringList changes = {
            QStringLiteral("UPDATE dbo.Sanad SET NOTE = 'ديگر' WHERE Num = 305 AND Acc_Code = '1001000100001'"),
            QStringLiteral("UPDATE dbo.Sanad SET NOTE = 'اختتاميه' WHERE Num = 305 AND Acc_Code = '1001000100001'"),
            QStringLiteral("UPDATE dbo.Sanad SET NOTE = 'ب' WHERE Num = 303 AND BEDEH = 30"),
            QStringLiteral("UPDATE dbo.Sanad SET Acc_Code = '10010002' WHERE Num = 304 AND NOT Type"),
            QStringLiteral("UPDATE dbo.Sanad SET Type = NOT Type, BEDEH = BESTAN, BESTAN = BEDEH WHERE Num = 305 AND Acc_Code = '20010001'"),
            QStringLiteral("UPDATE dbo.Sanad SET Num = 303 WHERE Num = 304 AND Type"),
            QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 303 AND BEDEH = 20"),
            QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
                           "(305, '1002000200001', true, 0, 1, 'اختتاميه'), (305, '1001000100001', true, 0, 2, NULL), "
                           "(303, '20010001', true, 0, 10, 'ج')"),
            QStringLiteral("UPDATE dbo.Sanad2 SET NOTE = 'سوم' WHERE Num = 401 AND BEDEH = 5"),
            QStringLiteral("INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES (401, '10010002', true, 0, 3, 'دوم')"),
            QStringLiteral("DELETE FROM dbo.Sanad2 WHERE Num = 401 AND BEDEH = 40"),
        };
        for (const QString& sql : changes) {
            w->co().ExecSQL(sql);
            QCOMPARE(journal(QStringLiteral("k"), 0, 1), recomputed(4, 1, inPeriod));
            QCOMPARE(journal(QStringLiteral("k"), 0, 2), recomputed(4, 2, QStringLiteral("{401}")));
            QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckJournalRows()")).toInt(), 0);
        }
        // A shared description kept through an insert of the same one, lost with another.
        QVERIFY(journal(QStringLiteral("k"), 0, 1).contains(QStringLiteral("305|1002|0|351|اختتاميه")));
        QVERIFY(journal(QStringLiteral("k"), 0, 2).contains(QStringLiteral("401|1001|5|0|سوم")));
        // The light form keeps no rows: the journal reads the lines meanwhile.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = true"));
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad SET NOTE = 'سبک' WHERE Num = 302"));
        QVERIFY(w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo._CheckJournalRows()")).toInt() > 0);
        QCOMPARE(journal(QStringLiteral("k"), 0, 1), recomputed(4, 1, inPeriod));
    }

    // The screen: the panel per kind, accept, F5 over the whole range, the searches, Esc.
    void screen()
    {
        qxtest::DialogScript script;
        auto rows = [](TFRepRozname& f) {
            QStringList out;
            for (f.MSQuery1.First(); !f.MSQuery1.Eof(); f.MSQuery1.Next())
                out << f.MSQuery1.FieldByName(u"M_Num").AsString() + u'|' + f.MSQuery1.FieldByName(u"Acc_Code").AsString();
            return out;
        };
        {
            TFRepRozname f(nullptr, {.RozName_Kind = TRozNameKind::TrTafzil});
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY(f.PSearchOption->isVisible());
            QVERIFY(!f.Grid1->isEnabled());
            QVERIFY(f.Edit1->isEnabled() && f.RadioGroup1->isEnabled());
            QCOMPARE(f.Grid1->LayoutGridName(), QStringLiteral("cxGrid1_TrTafzil"));
            // F5 before any accepted period: the whole range, every voucher.
            QTest::keyClick(&f, Qt::Key_F5);
            const QStringList all = rows(f);
            QVERIFY(all.contains(QStringLiteral("301|20010001")) && all.contains(QStringLiteral("306|20010001")));
            // The period and the description search, by keys and the accept button.
            f.AzEdit->SetDate(QStringLiteral("1405/01/12"));
            f.TaEdit->SetDate(QStringLiteral("1405/04/09"));
            QTest::keyClick(f.TaEdit, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Edit1));
            f.Edit1->insert(QStringLiteral("نقدي"));
            QTest::mouseClick(f.dxButton1, Qt::LeftButton);
            QVERIFY(!f.PSearchOption->isVisible());
            QVERIFY(f.Grid1->isEnabled());
            QCOMPARE(f.AzLb->text() + u'|' + f.TaLb->text(), QStringLiteral("1405/01/12|1405/04/09"));
            QCOMPARE(rows(f), (QStringList{"302|1001000100001", "302|10010002"}));
            // The amount search; the panel shows the default period again and no search.
            QTest::keyClick(&f, Qt::Key_F3, Qt::ControlModifier);
            QVERIFY(f.PSearchOption->isVisible());
            QVERIFY(f.Edit1->text().isEmpty());
            QVERIFY(f.AzEdit->text() != QStringLiteral("1405/01/12"));
            f.AzEdit->SetDate(QStringLiteral("1405/01/12"));
            f.TaEdit->SetDate(QStringLiteral("1405/04/09"));
            f.SEdit1->SetValue(Currency::FromDouble(20));
            QTest::mouseClick(f.dxButton1, Qt::LeftButton);
            QCOMPARE(rows(f), QStringList{"303|1001000100001"});
            // The check boxes hide the name and the description.
            QTest::mouseClick(f.CheckBox2, Qt::LeftButton);
            QVERIFY(!f.Grid1->IsColumnShown(QStringLiteral("Acc_Name")));
            QTest::mouseClick(f.CheckBox3, Qt::LeftButton);
            QVERIFY(!f.Grid1->IsColumnShown(QStringLiteral("Note")));
            // The drill-down refused without the voucher right.
            qxtest::Kept<TAccessForms> voucher(UserAccess.FSanad);
            UserAccess.FSanad = TAccessForms::NoAccess;
            script.Answer(mrClose);
            const QModelIndex cell = f.Grid1->model()->index(0, f.Grid1->ModelColumn(QStringLiteral("M_Num")));
            QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {}, f.Grid1->visualRect(cell).center());
            QTest::mouseDClick(f.Grid1->viewport(), Qt::LeftButton, {}, f.Grid1->visualRect(cell).center());
            QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
            // A bad date is refused and the panel stays.
            QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cxHeader1Section0")), Qt::LeftButton);
            f.AzEdit->setText(QStringLiteral("1405/13/40"));
            script.Clear();
            script.Answer(mrOk);
            QTest::mouseClick(f.dxButton1, Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{kMsgLedgerBadFrom});
            QVERIFY(f.PSearchOption->isVisible());
            // Esc closes at once, the panel open.
            QTest::keyClick(&f, Qt::Key_Escape);
            QVERIFY(!f.isVisible());
        }
        // The standard form: no mode, no searches; its own layout; the second set.
        TFRepRozname f(nullptr, {.RozName_Kind = TRozNameKind::TrEstandard, .Sanad_Kind = 2});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.RadioGroup1->isEnabled() && !f.Edit1->isEnabled() && !f.SEdit1->isEnabled());
        QCOMPARE(f.Grid1->LayoutGridName(), QStringLiteral("cxGrid1_TrEstandard"));
        f.AzEdit->SetDate(QStringLiteral("1405/01/12"));
        f.TaEdit->SetDate(QStringLiteral("1405/04/09"));
        QTest::mouseClick(f.dxButton1, Qt::LeftButton);
        QCOMPARE(rows(f), (QStringList{"401|1001", "401|10010001", "401|1001000100001", "401|1001", "401|10010002"}));
    }

    // The comprehensive journal of each level, grouping, voucher filter and set against the
    // lines; the modes; the months from the month totals equal to the months from the lines.
    void comprehensiveJournal()
    {
        struct Level {
            const char* kind;
            int len;
        };
        for (const Level& l : {Level{"k", 4}, Level{"m", 8}, Level{"t", 13}})
            for (const char* g : {"D", "W", "M"})
                for (const char* f : {"ALL", "EFT", "EKH", "AML"})
                    for (int set : {1, 2}) {
                        const QString at = QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(l.kind), QLatin1String(g), QLatin1String(f)).arg(set);
                        const QStringList got = comprehensive(QString::fromLatin1(l.kind), QString::fromLatin1(g), QString::fromLatin1(f), set);
                        QVERIFY2(got == comprehensiveFromLines(l.len, QString::fromLatin1(g), QString::fromLatin1(f), set),
                                 qPrintable(at + u' ' + got.join(u',')));
                    }
        // Something to compare: the general level by month holds the months of the period.
        QCOMPARE(comprehensive(QStringLiteral("k"), QStringLiteral("M"), QStringLiteral("EFT"), 1),
                 (QStringList{"1405/01|1002|500|0", "1405/01|2001|0|500"}));
        for (int mode : {1, 2})
            for (const char* g : {"D", "M"})
                QCOMPARE(comprehensive(QStringLiteral("k"), QString::fromLatin1(g), QStringLiteral("ALL"), 1, mode),
                         comprehensiveFromLines(4, QString::fromLatin1(g), QStringLiteral("ALL"), 1, mode));
        // Set 0 (the menu sets none) reads the first set.
        QCOMPARE(comprehensive(QStringLiteral("m"), QStringLiteral("W"), QStringLiteral("ALL"), 0),
                 comprehensiveFromLines(8, QStringLiteral("W"), QStringLiteral("ALL"), 1));
        // A period that starts mid-month: the part-month from the lines.
        QCOMPARE(comprehensive(QStringLiteral("k"), QStringLiteral("M"), QStringLiteral("ALL"), 1, 0, QStringLiteral("2026/04/24"),
                               QStringLiteral("2026/05/01")),
                 (QStringList{"1405/02|1001|150|0", "1405/02|1002|0|150"}));
    }

    // The comprehensive journal's screen: the dates as the server takes them, the columns
    // of each grouping, the month column, the footer under the filter row, no print of an
    // empty grid, the layout per journal kind.
    void comprehensiveScreen()
    {
        // The layout of the kind of the journal made last.
        delete new TFRepRozname(nullptr, {.RozName_Kind = TRozNameKind::TrTafzil});
        QCOMPARE(LastJournalKind(), TRozNameKind::TrTafzil);
        qxtest::DialogScript script;
        TFRepDaftarRozname f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.Grid1->LayoutGridName(), QStringLiteral("cxGrid1_TrTafzil"));
        QCOMPARE(TFRepDaftarRozname::ServerDate(QStringLiteral("1401/01/01"), true), QStringLiteral("2022/03/21"));
        // An empty grid does not print.
        f.AzEdit->SetDate(QStringLiteral("1404/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1404/01/02"));
        QTest::keyClick(&f, Qt::Key_F5);
        QVERIFY(f.MSQuery1.Active());
        QVERIFY(f.MSQuery1.IsEmpty());
        QCOMPARE(f.MSQuery1.ParamByName(u"AzDate").AsString(), QStringLiteral("2025/03/21"));
        QVERIFY(!f.Grid1->IsColumnShown(QStringLiteral("Month")));
        QVERIFY(f.Grid1->IsColumnShown(QStringLiteral("S_Date")));
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgLedgerNothingToPrint});
        script.Clear();

        // Weekly: neither date column; monthly: the month, from the key's characters 6-7.
        f.Sanad_Kind = 2;
        f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1405/12/29"));
        // A click on the radio's mark (at the right of a right-to-left button).
        auto choose = [&](int i) {
            QAbstractButton* b = f.RgGroupBy->Button(i);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 8, b->height() / 2));
        };
        choose(1);
        QVERIFY(!f.Grid1->IsColumnShown(QStringLiteral("S_Date")));
        QVERIFY(!f.Grid1->IsColumnShown(QStringLiteral("Month")));
        QVERIFY(!f.MSQuery1.IsEmpty());
        choose(2);
        QVERIFY(f.Grid1->IsColumnShown(QStringLiteral("Month")));
        QVERIFY(!f.Grid1->IsColumnShown(QStringLiteral("S_Date")));
        QStringList months;
        for (f.MSQuery1.First(); !f.MSQuery1.Eof(); f.MSQuery1.Next())
            months << f.MSQuery1.FieldByName(u"Month").AsString();
        QCOMPARE(months, (QStringList{"01", "05"}));

        // The footer sums follow the filter row.
        QCOMPARE(db::ValueConv::AsCurrency(f.Grid1->SummaryValue(QStringLiteral("S_Bed"))).ToDouble(), 54.0);
        f.Grid1->SetFilterText(QStringLiteral("Month"), QStringLiteral("05"));
        QCOMPARE(db::ValueConv::AsCurrency(f.Grid1->SummaryValue(QStringLiteral("S_Bed"))).ToDouble(), 9.0);
        QVERIFY(script.Unexpected().isEmpty());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // The main window's journal actions: one journal at a time; a second kind brings the
    // open journal to the front with the two-kinds message, its kind unchanged.
    void actions()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TActionDispatcher d(&area, &area);
        w->LoggedIn(QStringLiteral("5000"), {"FR_Roozname_Koll", "FR_Roozname_Tafzil"});
        auto row = [](const char* name) {
            for (const TMainActionRow& r : MainActionRows())
                if (QLatin1String(r.name) == QLatin1String(name))
                    return MainActionDef(r);
            return TActionDef{};
        };
        d.Run(row("Rezname_InKoll"));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* f = qobject_cast<TFRepRozname*>(area.subWindowList().first()->widget());
        QVERIFY(f);
        QCOMPARE(f->RozName_Kind, TRozNameKind::TrKoll);
        QCOMPARE(f->Sanad_Kind, 1);
        QCOMPARE(f->HelpContext, 1810141110);
        QCOMPARE(f->Grid1->LayoutGridName(), QStringLiteral("cxGrid1_TrKoll"));
        script.Answer(mrOk);
        d.Run(row("Rezname_InTafzil"));
        QCOMPARE(script.Texts(), QStringList{OneAtATimeText(TMsg::R1)});
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(f->RozName_Kind, TRozNameKind::TrKoll);
        QCOMPARE(LastJournalKind(), TRozNameKind::TrKoll);
        QVERIFY(!f->Edit1->isEnabled());
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each action its own kind, set and help: the second set's journals too.
        struct TCase {
            const char* action;
            TRozNameKind kind;
            int set, help;
        };
        w->LoggedIn(QStringLiteral("5000"), {"FR_Roozname_Es", "FR_Roozname_Moein2", "FR_Roozname_All2"});
        for (const TCase& c : {TCase{"Rezname_InEstandard", TRozNameKind::TrEstandard, 1, 18101410},
                               TCase{"MoeinRozanameGrade2", TRozNameKind::TrMoein, 2, 18101411},
                               TCase{"AllRoznameGrade2", TRozNameKind::TrAll, 2, 1810141111}}) {
            d.Run(row(c.action));
            QCOMPARE(area.subWindowList().size(), 1);
            auto* j = qobject_cast<TFRepRozname*>(area.subWindowList().first()->widget());
            QVERIFY2(j, c.action);
            QCOMPARE(j->RozName_Kind, c.kind);
            QCOMPARE(j->Sanad_Kind, c.set);
            QCOMPARE(j->HelpContext, c.help);
            QCOMPARE(j->Grid1->LayoutGridName(), TFRepRozname::LayoutGrid(c.kind));
            qxtest::SaveScreenshot(*area.subWindowList().first(), QStringLiteral("journal-") + QLatin1String(c.action));
            area.closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The prints: the journal searched at the detail level prints what the screen lists;
    // the comprehensive journal by month prints its months, the grouping in its variable.
    void prints()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        qxtest::DialogScript script;
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        auto printed = [&](QWidget& f, const QString& base) {
            QStringList texts;
            QString loaded;
            script.Clear();
            script.Do([&](QDialog& d) {
                for (const report::PreparedPage& p : r.Prepared().pages)
                    for (const report::PreparedItem& i : p.items)
                        texts << i.text;
                loaded = FDM1->BaseRepFileName;
                d.done(mrCancel);
            });
            QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
            if (loaded != base)
                return QStringLiteral("not printed: ") + script.Texts().join(u'#') + u' ' + r.LastError();
            return texts.join(u'|');
        };
        {
            TFRepRozname f(nullptr, {.RozName_Kind = TRozNameKind::TrTafzil});
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.AzEdit->SetDate(QStringLiteral("1405/01/12"));
            f.TaEdit->SetDate(QStringLiteral("1405/04/09"));
            f.Edit1->setText(QStringLiteral("نقدي"));
            QTest::mouseClick(f.dxButton1, Qt::LeftButton);
            const QString joined = printed(f, QStringLiteral("RepRozname"));
            QVERIFY2(joined.contains(QStringLiteral("فروش نقدي")) && joined.contains(QStringLiteral("1405/01/12"))
                         && joined.contains(QStringLiteral("10010002")),
                     qPrintable(joined));
            // Only the searched lines: no other voucher's description.
            QVERIFY2(!joined.contains(QStringLiteral("الف")) && !joined.contains(QStringLiteral("افتتاحيه")), qPrintable(joined));
        }
        {
            TFRepDaftarRozname f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
            f.TaEdit->SetDate(QStringLiteral("1405/12/29"));
            f.RgGroupBy->Button(2)->click();
            QVERIFY(!f.MSQuery1.IsEmpty());
            const QString joined = printed(f, QStringLiteral("RepDaftarRozname"));
            QVERIFY2(joined.contains(QStringLiteral("1405/01")) && joined.contains(QStringLiteral("1405/04"))
                         && joined.contains(QStringLiteral("1405/01/01")),
                     qPrintable(joined));
            QCOMPARE(r.Variable(QStringLiteral("GroupBy")).toString(), QStringLiteral("M"));
        }
    }
};

QX_TEST_CLASS(TstJournal)
#include "tst_journal.moc"
