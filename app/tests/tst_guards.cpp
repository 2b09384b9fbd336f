// Guards over the whole program: every declared operation against a company database
// (its procedure, argument names and count, out parameters, the constraints its texts
// name), and every registered list screen's new, edit and delete with no row, without the
// right, and with the row deleted meanwhile: the command is off, or its refusal is shown.

#include "app/UStartup.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QPushButton>
#include <QTest>

namespace {

struct Signature {
    QStringList in;   // the input arguments' names, lower case
    QStringList out;  // the output arguments' names
    int defaults = 0;
};

} // namespace

class TstGuards : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QList<Signature> signatures(const QString& name)
    {
        const QString schema = name.contains(u'.') ? name.section(u'.', 0, 0) : QStringLiteral("dbo");
        const QString rows = w->yearValue(QStringLiteral(
            "SELECT string_agg(coalesce(array_to_string(p.proargnames, ','), '') || '|' || "
            "coalesce(array_to_string(p.proargmodes, ','), '') || '|' || p.pronargdefaults, E'\\n') "
            "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = lower('%1') AND p.proname = lower('%2')")
            .arg(schema, name.section(u'.', -1).section(u';', 0, 0))).toString();
        QList<Signature> list;
        for (const QString& row : rows.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList parts = row.split(u'|');
            const QStringList names = parts[0].toLower().split(u',', Qt::SkipEmptyParts);
            const QStringList modes = parts[1].split(u',', Qt::SkipEmptyParts);
            Signature s;
            for (int i = 0; i < names.size(); ++i) {
                const QString m = i < modes.size() ? modes[i] : QStringLiteral("i");
                if (m == u"i" || m == u"b")
                    s.in << names[i];
                if (m == u"o" || m == u"b" || m == u"t")
                    s.out << names[i];
            }
            s.defaults = parts[2].toInt();
            list << s;
        }
        return list;
    }

    bool relationExists(const QString& constraint)
    {
        return w->yearValue(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE lower(conname) = lower('%1')").arg(constraint)).toInt()
                   + w->yearValue(QStringLiteral("SELECT count(*) FROM pg_class WHERE relkind = 'i' AND lower(relname) = lower('%1')")
                                      .arg(constraint)).toInt()
               > 0;
    }

private slots:
    void initTestCase()
    {
        RegisterScreens();
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("guards"), qxtest::SignedIn);
    }
    void cleanupTestCase() { w.reset(); }

    // Each procedure an operation calls is there, takes the arguments by the names the
    // operation binds (and no fewer than it needs), gives back the out parameters it reads;
    // each constraint its texts name exists.
    void everyDeclaredOperationMatchesTheDatabase()
    {
        const QList<const TOperation*> ops = DeclaredOperations();
        QVERIFY2(ops.size() > 100, qPrintable(QString::number(ops.size())));
        QStringList faults;
        for (const TOperation* op : ops) {
            const QString what = op->procedure.isEmpty() ? op->statement.left(60) : op->procedure;
            for (const TKeyMessage& k : op->keys)
                if (!relationExists(k.constraint))
                    faults << what + QStringLiteral(": no constraint ") + k.constraint;
            if (op->procedure.isEmpty())
                continue;
            const QList<Signature> sigs = signatures(op->procedure);
            if (sigs.isEmpty()) {
                faults << what + QStringLiteral(": no such procedure");
                continue;
            }
            QStringList params;
            for (const TArg& a : op->args)
                params << a.param.toLower();
            const bool fits = std::any_of(sigs.begin(), sigs.end(), [&](const Signature& s) {
                for (const QString& p : params)
                    if (!s.in.contains(p))
                        return false;
                if (params.size() < s.in.size() - s.defaults || params.size() > s.in.size())
                    return false;
                QStringList outs = op->outputs;
                if (!op->status.isEmpty())
                    outs << op->status;
                for (const QString& o : outs)
                    if (!s.out.contains(o.toLower()))
                        return false;
                return true;
            });
            if (!fits)
                faults << what + QStringLiteral(": arguments (%1) fit no signature (%2)")
                                     .arg(params.join(u','), sigs.first().in.join(u','));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every registered list screen (the list base and its tree variant): without a row, edit and delete are off and do nothing;
    // without a right, each guarded command is off and refused with its text; a row gone
    // meanwhile is told, and nothing opens.
    void everyListScreenGuardsItsCommands()
    {
        qxtest::DialogScript quiet;
        TFDM1 dm1;
        FDM1 = &dm1;
        dm1.DataModuleCreate();
        TFDM2 dm2;
        FDM2 = &dm2;
        dm2.DataModuleCreate();
        QStringList faults, checked;
        int gone = 0;
        for (const QString& cls : RegisteredForms()) {
            w->LoggedIn(QStringLiteral("5000"), {});
            qxtest::DialogScript script;
            std::unique_ptr<QWidget> screen(CreateRegisteredForm(cls, nullptr));
            auto* list = qobject_cast<TCommandForm*>(screen.get());
            if (!list) {
                script.Clear();
                continue;
            }
            checked << cls;
            // No right: every command it guards is off, and refused however reached (the
            // screen's own commands with a button too: the shelves, each chart list's).
            list->UpdateActions();
            QList<int> commands{TCommandForm::CmdNew, TCommandForm::CmdEdit, TCommandForm::CmdDelete};
            for (int c = TCommandForm::CmdOwn; c <= TCommandForm::CmdOwn << 15; c <<= 1)
                commands << c;
            for (int c : commands) {
                QPushButton* b = list->ButtonOf(c);
                if (!b || b->isHidden() || b->isEnabled())
                    continue;
                script.Clear();
                script.Answer(mrOk);
                list->RunCommand(c);
                // Off for the right: its refusal (or silence for a silent one); off for the row: nothing.
                for (const QString& u : script.Unexpected())
                    faults << cls + QStringLiteral(": a dialog for a command that is off: ") + u;
            }
            db::DataSet* ds = list->ListDataSet();
            if (!ds || list->KeyField().isEmpty() || !ds->Active())
                continue;
            // No row: edit and delete off.
            if (ds->IsEmpty()) {
                for (int c : {TCommandForm::CmdEdit, TCommandForm::CmdDelete})
                    if (QPushButton* b = list->ButtonOf(c); b && b->isEnabled() && !list->SaysWhenEmpty(c))
                        faults << cls + QStringLiteral(": edit or delete on without a row");
                continue;
            }
            // The row deleted meanwhile: the list read again comes back without it.
            auto* q = dynamic_cast<db::Query*>(ds);
            if (!q)
                continue;
            const QString sql = q->SQL();
            for (int c : {TCommandForm::CmdEdit, TCommandForm::CmdDelete}) {
                QPushButton* b = list->ButtonOf(c);
                // (A command off for its right was tried above.)
                if (!b || b->isHidden() || !b->isEnabled())
                    continue;
                // The list as it was, until the session says the rows are gone.
                q->SetSQL(QStringLiteral("SELECT * FROM (") + sql
                          + QStringLiteral(") gone WHERE current_setting('qx.guard', true) IS DISTINCT FROM 'gone'"));
                list->OpenList();
                if (!q->Active() || q->IsEmpty())
                    break;
                q->GetConnection()->Execute(QStringLiteral("SET qx.guard = 'gone'"));
                script.Clear();
                script.Answer(mrOk);
                list->RunCommand(c);
                q->GetConnection()->Execute(QStringLiteral("RESET qx.guard"));
                if (script.Texts() != QStringList{kMsgRowGoneMeanwhile})
                    faults << cls + QStringLiteral(": a row gone meanwhile: ") + script.Texts().join(u'|');
                q->SetSQL(sql);
                list->OpenList();
                ++gone;
            }
        }
        FDM2 = nullptr;
        FDM1 = nullptr;
        qInfo("list screens: %s; rows gone meanwhile tried: %d", qPrintable(checked.join(u' ')), gone);
        QVERIFY(checked.size() > 10);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QX_TEST_CLASS(TstGuards)
#include "tst_guards.moc"
