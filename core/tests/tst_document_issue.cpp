// The document issue as every document screen runs it: the checks in their order (a
// question that stops only on Yes, a refusal's box and its follow-up), the voucher choice,
// the header statement and the procedure as one unit of work (a refusal and an unlisted
// result keep nothing of either), the listed results with their steps, the unlisted ones
// shown as the failure whatever their sign, the database error with the server's state,
// the success with its activity and what follows it; the number proposal's rule.

#include "core/FiscalYear.h"
#include "core/UCompanyOptions.h"
#include "core/UDocumentIssue.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/system/Clock.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QTest>

using qxtest::CompanyWorld;

namespace {

// The stand-in issue procedure: it records the call and answers the code it is given.
const char* kStandIn = R"(
    CREATE TABLE IF NOT EXISTS dbo.T_Issued (Tag text, Header text);
    CREATE TABLE IF NOT EXISTS dbo.T_Header (Id integer PRIMARY KEY, Note text);
    INSERT INTO dbo.T_Header VALUES (1, NULL) ON CONFLICT DO NOTHING;
    CREATE OR REPLACE FUNCTION dbo.T_IssueDoc(Code integer, Tag text, NuSanad integer DEFAULT NULL,
                                             OUT return_value integer, OUT NuDoc integer)
    LANGUAGE plpgsql AS $$
    BEGIN
        IF Code = -999 THEN
            RAISE EXCEPTION 'the stand-in fails' USING ERRCODE = 'P0001';
        END IF;
        INSERT INTO dbo.T_Issued VALUES (Tag || coalesce(':' || NuSanad, ''), (SELECT Note FROM dbo.T_Header WHERE Id = 1));
        return_value := Code;
        NuDoc := 77;
    END $$;
    CREATE OR REPLACE FUNCTION dbo.T_IssueSync(Code integer, OUT return_value integer, OUT Sync text)
    LANGUAGE plpgsql AS $$
    BEGIN
        INSERT INTO dbo.T_Issued VALUES ('sync', NULL);
        return_value := Code;
        Sync := current_setting('synchronous_commit');
    END $$;
    CREATE OR REPLACE FUNCTION dbo.T_MarkDoc(MarkCode integer, NuDoc integer, OUT return_value integer)
    LANGUAGE plpgsql AS $$
    BEGIN
        INSERT INTO dbo.T_Issued VALUES ('mark:' || NuDoc, NULL);
        return_value := MarkCode;
    END $$;)";

const TOperation kHeader{.statement = "UPDATE dbo.T_Header SET Note = :Note WHERE Id = 1", .args = {"Note"}};

} // namespace

class TstDocumentIssue : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    qxtest::Kept<QString> user_{&TSession::UserCode};

    QString rows() { return w->yearValue(QStringLiteral("SELECT coalesce(string_agg(Tag || '/' || coalesce(Header, '-'), ','), '') FROM dbo.T_Issued")).toString(); }
    QString header() { return w->yearValue(QStringLiteral("SELECT coalesce(Note, '-') FROM dbo.T_Header WHERE Id = 1")).toString(); }

    // The issue of the stand-in with code `code`: the header written first, outcomes -1 (its
    // text and a fresh tail), -3 (the shortage question and list), -1525 (nothing shown).
    TDocumentIssue issue(QStringList* log)
    {
        TDocumentIssue d;
        d.who = QStringLiteral("FTest");
        d.tempId = 41;
        d.prepare = {kHeader};
        d.call = {.procedure = "T_IssueDoc", .args = {"Code", "Tag"}, .outputs = {"NuDoc"}};
        d.outcomes = {
            {.code = -1, .text = QStringLiteral("تکراري: "), .tail = [] { return QStringLiteral("58"); },
             .before = [log] { *log << QStringLiteral("before"); }, .after = [log] { *log << QStringLiteral("after"); }},
            {.code = -3, .text = QStringLiteral("کسري"), .shortage = TIssueShortage{.kinds = {0, 3, 4}}},
            {.code = -1525},
        };
        d.failure = QStringLiteral("خطا در هنگام صدور");
        d.success = [](const TIssueResult& r) { return QStringLiteral("صادر شد ") + r.out.Text(u"NuDoc"); };
        d.activity = {1, QStringLiteral("سند آزمايشي"), QStringLiteral("Tag")};
        d.issued = [log](const TIssueResult& r) { *log << QStringLiteral("issued %1").arg(r.code); };
        return d;
    }
    TRecord record(int code, const QString& tag = QStringLiteral("t"))
    {
        TRecord r;
        r.Set(QStringLiteral("Code"), code);
        r.Set(QStringLiteral("Tag"), tag);
        r.Set(QStringLiteral("Note"), QStringLiteral("header"));
        return r;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("docissue"));
        w->year(QString::fromLatin1(kStandIn));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->year(QStringLiteral("DELETE FROM dbo.T_Issued; UPDATE dbo.T_Header SET Note = NULL; DELETE FROM UsersActivity;"));
        SetSessionValue(&TSession::UserCode, {});
    }

    // Each result: what is shown, what is kept and what follows. Only a result above 0 is a
    // success; 0 and unlisted negative results are failures that keep nothing.
    void results()
    {
        struct Case {
            int code;
            QStringList texts, log;
            QString kept;
            TIssueResult::Kind kind;
        };
        const QList<Case> cases{
            {5, {"صادر شد 77"}, {"issued 5"}, "t/header", TIssueResult::Issued},
            {1, {"صادر شد 77"}, {"issued 1"}, "t/header", TIssueResult::Issued},
            {0, {"خطا در هنگام صدور"}, {}, "", TIssueResult::Refused},
            {-6, {"خطا در هنگام صدور"}, {}, "", TIssueResult::Refused},
            {-1, {"تکراري: 58"}, {"before", "after"}, "", TIssueResult::Refused},
            {-1525, {}, {}, "", TIssueResult::Refused},
        };
        for (const Case& c : cases) {
            init();
            QStringList log;
            qxtest::DialogScript script;
            for (int i = 0; i < c.texts.size(); ++i)
                script.Answer(mrOk);
            const TIssueResult r = IssueDocument(issue(&log), record(c.code));
            QCOMPARE(r.kind, c.kind);
            QCOMPARE(r.code, c.code);
            QCOMPARE(script.Texts(), c.texts);
            QCOMPARE(log, c.log);
            QCOMPARE(rows(), c.kept);
            // The header statement belongs to the same unit of work.
            QCOMPARE(header(), c.kept.isEmpty() ? QStringLiteral("-") : QStringLiteral("header"));
            QVERIFY(script.Unexpected().isEmpty());
        }
    }

    // The operations after the call belong to its unit of work, with the call's outputs, and
    // are kept only when each succeeds: a refusal undoes the issue, shows its own text and
    // runs nothing of a success.
    void finishKeptOnlyWhenAllSucceed()
    {
        for (const int mark : {1, -4}) {
            init();
            QStringList log;
            qxtest::DialogScript script;
            script.Answer(mrOk);
            TDocumentIssue d = issue(&log);
            d.finish = {{.procedure = "T_MarkDoc", .args = {"MarkCode", "NuDoc"}, .outcomes = {{-4, "علامت رد شد"}}}};
            TRecord rec = record(1);
            rec.Set(QStringLiteral("MarkCode"), mark);
            const TIssueResult r = IssueDocument(d, rec);
            QCOMPARE(r.Ok(), mark == 1);
            QCOMPARE(r.code, mark == 1 ? 1 : -4);
            QCOMPARE(script.Texts(), QStringList{mark == 1 ? QStringLiteral("صادر شد 77") : QStringLiteral("علامت رد شد")});
            QCOMPARE(rows(), mark == 1 ? QStringLiteral("t/header,mark:77/-") : QString());
            QCOMPARE(header(), mark == 1 ? QStringLiteral("header") : QStringLiteral("-"));
            QCOMPARE(log, mark == 1 ? QStringList{QStringLiteral("issued 1")} : QStringList{});
        }
    }

    // The shortage list: its question first; Yes hands the kinds and the temporary document
    // to the list, No does not.
    void shortage()
    {
        QList<int> kinds;
        int temp = 0;
        qxtest::Kept<TIssueShortagePeer> peer{IssueShortagePeer()};
        IssueShortagePeer() = [&](QWidget*, const TIssueShortage& s, int t) {
            kinds = s.kinds;
            temp = t;
        };
        QStringList log;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrNo);
            IssueDocument(issue(&log), record(-3));
            QCOMPARE(script.Texts(), (QStringList{"کسري", kMsgIssueAskShortage}));
            QVERIFY(kinds.isEmpty());
        }
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrYes);
            IssueDocument(issue(&log), record(-3));
            QCOMPARE(kinds, (QList<int>{0, 3, 4}));
            QCOMPARE(temp, 41);
        }
        QCOMPARE(rows(), QString());
    }

    // A database error: logged and shown once as the error text, the server's state and its
    // message; nothing kept.
    void databaseError()
    {
        QStringList log;
        qxtest::DialogScript script;
        script.Answer(mrOk);
        const TIssueResult r = IssueDocument(issue(&log), record(-999));
        QCOMPARE(r.kind, TIssueResult::Failed);
        QCOMPARE(script.Texts(), QStringList{kMsgIssueDatabaseError + QStringLiteral("\r\nP0001\r\nthe stand-in fails")});
        QCOMPARE(header(), QStringLiteral("-"));
        QVERIFY(log.isEmpty());
    }

    // The issue's commit does not wait for the disk under its locks: the call runs with
    // synchronous_commit off, and the session has its own setting back after a success, a
    // refusal and a database error alike. (The wait that follows the commit, and its
    // failure told as one: tst_writes, commitAfterTheLocksWaitsForTheDisk.)
    void commitFlushAfterTheLocks()
    {
        db::Connection& conn = FDM1->MSConnection1;
        const QString before = conn.ExecScalar(QStringLiteral("SELECT current_setting('synchronous_commit')")).toString();
        QCOMPARE(before, QStringLiteral("on"));
        for (const int code : {3, -6, -999}) {
            init();
            QStringList log;
            qxtest::DialogScript script;
            script.Answer(mrOk);
            TDocumentIssue d = issue(&log);
            d.call = {.procedure = "T_IssueSync", .args = {"Code"}, .outputs = {"Sync"}};
            if (code == -999)
                d.prepare = {{.statement = "SELECT 1 / 0"}};
            const TIssueResult r = IssueDocument(d, record(code));
            QCOMPARE(r.kind, code > 0 ? TIssueResult::Issued : code == -999 ? TIssueResult::Failed : TIssueResult::Refused);
            if (code > 0) {
                QCOMPARE(r.out.Text(u"Sync"), QStringLiteral("off"));
                QCOMPARE(rows(), QStringLiteral("sync/-"));
            } else {
                QCOMPARE(rows(), QString());
            }
            QVERIFY(!conn.InTransaction());
            QCOMPARE(conn.ExecScalar(QStringLiteral("SELECT current_setting('synchronous_commit')")).toString(), before);
        }
    }

    // The activity of a success while a user is logged in, with the record's reference (or
    // the call's output of that name), committed with the document before the success is
    // told; none without a user, and none for a refusal.
    void activity()
    {
        const QString activities = QStringLiteral(
            "SELECT coalesce(string_agg(Db_UserID || '|' || Ac_Kind || '|' || Ac_Desc || '|' || Ref_Nu, ','), '') FROM UsersActivity");
        SetSessionValue(&TSession::UserCode, QStringLiteral("5001"));
        QStringList log;
        qxtest::DialogScript script;
        QString atTheMessage;
        script.Do([&](QDialog& box) {
            atTheMessage = w->yearValue(activities).toString() + u'/' + rows();
            box.done(mrOk);
        });
        QVERIFY(IssueDocument(issue(&log), record(3, QStringLiteral("58"))).Ok());
        QCOMPARE(atTheMessage, QStringLiteral("5001|1|سند آزمايشي|58/58/header"));
        QCOMPARE(w->yearValue(activities).toString(), QStringLiteral("5001|1|سند آزمايشي|58"));
        // The reference the call gives (NuDoc 77) before the record's.
        init();
        SetSessionValue(&TSession::UserCode, QStringLiteral("5001"));
        TDocumentIssue byOutput = issue(&log);
        byOutput.activity.refField = QStringLiteral("NuDoc");
        script.Answer(mrOk);
        QVERIFY(IssueDocument(byOutput, record(3, QStringLiteral("58"))).Ok());
        QCOMPARE(w->yearValue(activities).toString(), QStringLiteral("5001|1|سند آزمايشي|77"));
        init();
        SetSessionValue(&TSession::UserCode, QStringLiteral("5001"));
        QCOMPARE(IssueDocument(issue(&log), record(-1525)).kind, TIssueResult::Refused);
        QCOMPARE(w->yearValue(activities).toString() + rows(), QString());
        SetSessionValue(&TSession::UserCode, QString());
        script.Answer(mrOk);
        QVERIFY(IssueDocument(issue(&log), record(3, QStringLiteral("59"))).Ok());
        QCOMPARE(w->yearValue(activities).toString(), QString());
        QCOMPARE(rows(), QStringLiteral("59/header"));
        QCOMPARE(script.PendingAnswers(), 0);
    }

    // The checks in order: the first failing one decides; a refusal shows its text, focuses
    // its box and runs its follow-up; the question stops on Yes and goes on on No.
    void checks()
    {
        QLineEdit box;
        box.show();
        int followed = 0;
        const auto fail = [] { return true; };
        const auto pass = [] { return false; };
        const QList<TIssueCheck> list{
            {.fails = pass, .message = QStringLiteral("one")},
            {.fails = fail, .message = QStringLiteral("ask"), .kind = TIssueCheck::AskToStop},
            {.fails = fail, .message = QStringLiteral("two"), .focus = &box, .after = [&] { ++followed; }},
            {.fails = fail, .message = QStringLiteral("three")},
        };
        {
            qxtest::DialogScript script;
            script.Answer(mrNo).Answer(mrOk);
            QVERIFY(!PassIssueChecks(list));
            QCOMPARE(script.Texts(), (QStringList{"ask", "two"}));
            QCOMPARE(followed, 1);
        }
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            QVERIFY(!PassIssueChecks(list));
            QCOMPARE(script.Texts(), QStringList{"ask"});
            QCOMPARE(followed, 1);
        }
        QVERIFY(PassIssueChecks({{.fails = pass, .message = QStringLiteral("x")}}));
        // A check stops the issue before anything is called.
        QStringList log;
        TDocumentIssue d = issue(&log);
        d.checks = {list[2]};
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QCOMPARE(IssueDocument(d, record(5)).kind, TIssueResult::Stopped);
        QCOMPARE(rows(), QString());
    }

    // The shared checks' conditions: the date two days ahead and beyond, the fiscal year's
    // ends, the number's text.
    void sharedChecks()
    {
        qxtest::Kept<QDateTime> begin{YearBeginDate}, end{YearEndDate};
        YearBeginDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));   // 1403/01/01
        YearEndDate = QDateTime(QDate(2025, 3, 20), QTime(0, 0));     // 1403/12/30
        sys::Clock::SetFixed(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));   // 1403/03/12
        const auto fails = [](const TIssueCheck& c) { return c.fails(); };
        QVERIFY(!fails(issue::FutureDate(QStringLiteral("1403/03/14"), nullptr)));
        QVERIFY(fails(issue::FutureDate(QStringLiteral("1403/03/15"), nullptr)));
        QCOMPARE(issue::FutureDate(QStringLiteral("1403/03/15"), nullptr).message, kMsgIssueFutureDate);
        QVERIFY(fails(issue::BeforeYear(QStringLiteral("1402/12/29"), nullptr)));
        QVERIFY(!fails(issue::BeforeYear(QStringLiteral("1403/01/01"), nullptr)));
        QVERIFY(fails(issue::AfterYear(QStringLiteral("1404/01/01"), nullptr)));
        QVERIFY(!fails(issue::AfterYear(QStringLiteral("1403/12/30"), nullptr)));
        sys::Clock::SetReal();

        struct Num {
            const char* text;
            bool notInt32, notPositive;
        };
        for (const Num& n : {Num{"58", false, false}, Num{" ۵۸ ", false, false}, Num{"0", false, true},
                             Num{"-5", false, true}, Num{"2147483647", false, false}, Num{"3000000000", true, false},
                             Num{"12a", true, false}, Num{"1.5", true, false}, Num{"-", true, false}}) {
            const QString t = QString::fromUtf8(n.text);
            QVERIFY2(issue::NotInt32(t, nullptr).fails() == n.notInt32, n.text);
            QVERIFY2(issue::NotPositive(t, nullptr).fails() == n.notPositive, n.text);
        }
        QVERIFY(issue::Blank(QStringLiteral("  "), nullptr, QStringLiteral("b")).fails());
        QVERIFY(issue::NoLines(0, nullptr).fails());
        QVERIFY(!issue::NoLines(2, nullptr).fails());
    }

    // The voucher choice: the server's rule puts 0 in the voucher field; the voucher dialog's
    // number goes there, and its Cancel stops the issue.
    void voucher()
    {
        qxtest::Kept<TVoucherNumberPeer> peer{VoucherNumberPeer()};
        QStringList log;
        TDocumentIssue d = issue(&log);
        d.call.args = {"Code", "Tag", "NuSanad"};
        d.voucherField = QStringLiteral("NuSanad");
        d.success = {};
        d.voucher = TVoucherChoice::Server;
        QVERIFY(IssueDocument(d, record(2, QStringLiteral("a"))).Ok());
        std::optional<int> answer = 12;
        VoucherNumberPeer() = [&](QWidget*) { return answer; };
        d.voucher = TVoucherChoice::Ask;
        QVERIFY(IssueDocument(d, record(2, QStringLiteral("b"))).Ok());
        answer.reset();
        QCOMPARE(IssueDocument(d, record(2, QStringLiteral("c"))).kind, TIssueResult::Stopped);
        QCOMPARE(rows(), QStringLiteral("a:0/header,b:12/header"));

        // By the date: today, or with a voucher of each operation's own, 0 without asking;
        // another day the document's question: No 0, Yes the dialog (Cancel stops).
        qxtest::Kept<bool> own{&TCompanyOptions::SaveEachActionAtSelfSanad};
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, false);
        answer = 14;
        d.voucher = TVoucherChoice::ByDate;
        d.voucherQuestion = QStringLiteral("q?");
        d.voucherDate = sys::Clock::Today();
        QVERIFY(IssueDocument(d, record(2, QStringLiteral("d"))).Ok());
        d.voucherDate = sys::Clock::Today().addDays(-3);
        {
            qxtest::DialogScript script;
            script.Answer(mrNo).Answer(mrYes);
            QVERIFY(IssueDocument(d, record(2, QStringLiteral("e"))).Ok());
            QVERIFY(IssueDocument(d, record(2, QStringLiteral("f"))).Ok());
            QCOMPARE(script.Texts(), (QStringList{QStringLiteral("q?"), QStringLiteral("q?")}));
        }
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        QVERIFY(IssueDocument(d, record(2, QStringLiteral("g"))).Ok());
        QCOMPARE(rows(), QStringLiteral("a:0/header,b:12/header,d:0/header,e:0/header,f:14/header,g:0/header"));
    }

    // The proposal: the highest + 1; 0 (only -1 exists) proposes 1, a negative value 0;
    // after a series' last number the one beyond it (for the number checks to refuse), not
    // the last taken again.
    void proposal()
    {
        QCOMPARE(ProposeDocumentNumber("SELECT 58", QStringLiteral("FTest")), 58);
        QCOMPARE(ProposeDocumentNumber("SELECT 2147483647::bigint + 1", QStringLiteral("FTest")), Q_INT64_C(2147483648));
        QCOMPARE(ProposeDocumentNumber("SELECT 0", QStringLiteral("FTest")), 1);
        QCOMPARE(ProposeDocumentNumber("SELECT -4", QStringLiteral("FTest")), 0);
    }
};

QX_TEST_CLASS(TstDocumentIssue)
#include "tst_document_issue.moc"
