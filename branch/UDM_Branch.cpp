/*
 * Loads a dependent branch's link settings and decides whether a cashier may still work in a
 * shift. DataModuleCreate does its reading only with the main connection open and the login past,
 * and puts the results into the global BranchLinkValues, with the service URL built by
 * CentreWsdlUrl. ChkCashierShift first calls RefreshStoreOptions, so the context carries fresh
 * options even when the check then refuses. It takes date and time from the database server and
 * hands them to ShiftHoursOver, so the workstation's clock has no say. The queries run on FDM1's
 * connection, and without FDM1 these methods stop early.
 */
#include "branch/UDM_Branch.h"

#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"

// The constructor does not set this pointer, so it stays null until the code that creates the
// module assigns it.
TFDM_Branch* FDM_Branch = nullptr;
// Keeps its defaults (state N, -1 minutes, transfer allowed) when DataModuleCreate returns early
// or finds no option row.
TBranchLinkValues BranchLinkValues;

QString CentreWsdlUrl(const QString& crStaticIP, const QString& crPort)
{
    const QString ip = crStaticIP.trimmed();
    if (ip.isEmpty())
        return {};
    QStringList groups;
    // Groups sit at fixed positions, with one separator character skipped unread after each.
    // Conversion is decimal, so a group stored as 010 becomes 10 in the URL. A stored value that
    // ends early yields an empty group, which fails to convert and makes the whole result empty.
    for (int start : {0, 4, 8, 12}) {
        bool ok = false;
        const int n = ip.mid(start, 3).trimmed().toInt(&ok);
        if (!ok)
            return {};
        groups << QString::number(n);
    }
    QString port = crPort.trimmed();
    if (port.isEmpty())
        port = QStringLiteral("80");
    return QStringLiteral("http://%1:%2/Service.svc?wsdl").arg(groups.join(u'.'), port);
}

// The interval given here holds until DataModuleCreate replaces it with the branch's own minutes.
TFDM_Branch::TFDM_Branch(QObject* parent) : QObject(parent), BranchTimer(this, 8000000)
{
    setObjectName(QStringLiteral("FDM_Branch"));
    BranchTimer.SetEnabled(false);
}

TBranchInstallationKind TFDM_Branch::InstallationKind() { return InstallSettings::Read().branchKind; }

void TFDM_Branch::DataModuleCreate()
{
    // Returning here leaves both queries without a connection, so the module must be set up again
    // after login before they are used.
    if (!FDM1 || !FDM1->MSConnection1.Connected() || FDM1->BeforeLogin())
        return;
    MsBROption.SetConnection(&FDM1->MSConnection1);
    TmpQuery.SetConnection(&FDM1->MSConnection1);
    if (InstallationKind() != TBranchInstallationKind::Dependent) {
        BranchTimer.SetEnabled(false);
        return;
    }
    // Reached in a dependent branch alone; other kinds of installation have already returned and
    // keep their value.
    FDM0->ThisYearIsFirst = false;
    // The branch's password at the centre is the server's: an exchange with the centre opens
    // it when it sends (OpenPeerSecret, with the exchange's right).
    MsBROption.SetSQL(QStringLiteral(
        "SELECT BrCode, BrName, BrUser, CrStaticIP, CrPort, Br_AnbarID, Br_CntCode, BrLStateReason, "
        "coalesce(ATrOnStart, true) AS ATrOnStart, coalesce(ATrOnFinish, true) AS ATrOnFinish, "
        "coalesce(BrLastState, 'N') AS BrLastState, coalesce(BrAutoSyncMinute, -1) AS BrAutoSyncMinute, "
        "coalesce(BrCanTransData, true) AS BrCanTransData FROM branch.Br_Option"));
    // MsBROption stays open after this method, while TmpQuery is closed again. The coalesce
    // defaults in the SQL match those of TBranchLinkValues, so a NULL column and a missing row
    // give the same state, minutes and transfer flag.
    MsBROption.Open();
    if (!MsBROption.IsEmpty()) {
        BranchLinkValues.WsdlUrl = CentreWsdlUrl(MsBROption.FieldByName(u"CrStaticIP").AsString(),
                                                 MsBROption.FieldByName(u"CrPort").AsString());
        BranchLinkValues.BrAutoSyncMinute = qint16(MsBROption.FieldByName(u"BrAutoSyncMinute").AsInteger());
        BranchLinkValues.BrCanTransData = MsBROption.FieldByName(u"BrCanTransData").AsBoolean();
        BranchLinkValues.BrLastState = MsBROption.FieldByName(u"BrLastState").AsString();
        BranchLinkValues.BrLStateReason = MsBROption.FieldByName(u"BrLStateReason").AsString();
    }
    TmpQuery.SetSQL(QStringLiteral("SELECT BrAutoSyncMinute FROM branch.Br_Option"));
    TmpQuery.Open();
    if (!TmpQuery.IsEmpty()) {
        BranchLinkValues.TimerMinute = quint8(TmpQuery.FieldByName(u"BrAutoSyncMinute").AsInteger());
        // The timer takes milliseconds: 15 minutes become 15 * 60 * 1000 = 900000.
        BranchTimer.SetInterval(BranchLinkValues.TimerMinute * 60 * 1000);
    }
    TmpQuery.Close();
    // The tick starts the synchronisation thread, which comes with the branch link; until
    // then the timer is not started.
}

// Times are compared as text, which orders correctly because HH:MM:SS has a fixed width with
// leading zeros. A slot 22:00:00 to 06:00:00 ends on the day after shiftDate: at 23:00:00 on the
// shift's own day the dates differ and the answer is false, at 05:59:59 the next day it is still
// false, and at 06:00:00 it turns true.
bool ShiftHoursOver(const QDate& shiftDate, const QString& start, const QString& end, const QDate& nowDate,
                    const QString& nowTime)
{
    const QDate endDate = end < start ? shiftDate.addDays(1) : shiftDate;
    if (nowDate != endDate)
        return nowDate > endDate;
    return !(nowTime < end);
}

// The two flags cleared first are false when there is no data module or no option row; the other
// options then keep what the context held before. NULL flags read as false through coalesce.
void TFDM_Branch::RefreshStoreOptions(TPosCashierContext& ctx)
{
    ctx.AutoGetCashierMoneyAfterCloseCash = false;
    ctx.SaveAnynomusGuysFactor = false;
    if (!FDM1)
        return;
    db::Query q;
    q.SetConnection(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral(
        "SELECT D_Sandogh, D_Cheqe, D_Bon, D_Credit, coalesce(CalcTaxIsEnable, false) AS CalcTaxIsEnable, "
        "coalesce(PrintTitleVisible, false) AS PrintTitleVisible, "
        "coalesce(IsMarketManActiveInStore, false) AS IsMarketManActiveInStore, coalesce(EnableF5, false) AS EnableF5, "
        "coalesce(IsVisibleTouchOnPOS, false) AS IsVisibleTouchOnPOS, "
        "coalesce(AutoGetCashierMoneyAfterCloseCash, false) AS AutoGetCashierMoneyAfterCloseCash, "
        "coalesce(SaveAnynomusGuysFactor, false) AS SaveAnynomusGuysFactor, CoEnNameDispaly, "
        "P_ActionOnIllegalCreadit, coalesce(PosFactorPrice, 'RE') AS PosFactorPrice, "
        "coalesce(OnRepeatBarcode = 'R', false) AS OnRepeatBarcode FROM dbo.Options_Store WHERE R_ID = 1"));
    q.Open();
    if (!q.IsEmpty()) {
        ctx.D_Sandogh = q.FieldByName(u"D_Sandogh").AsString();
        ctx.D_Cheqe = q.FieldByName(u"D_Cheqe").AsString();
        ctx.D_Bon = q.FieldByName(u"D_Bon").AsString();
        ctx.D_Credit = q.FieldByName(u"D_Credit").AsString();
        ctx.CalcTaxIsEnable = q.FieldByName(u"CalcTaxIsEnable").AsBoolean();
        ctx.PrintTitleVisible = q.FieldByName(u"PrintTitleVisible").AsBoolean();
        ctx.IsMarketManActiveInStore = q.FieldByName(u"IsMarketManActiveInStore").AsBoolean();
        ctx.EnableF5 = q.FieldByName(u"EnableF5").AsBoolean();
        ctx.IsVisibleTouchOnPOS = q.FieldByName(u"IsVisibleTouchOnPOS").AsBoolean();
        ctx.AutoGetCashierMoneyAfterCloseCash = q.FieldByName(u"AutoGetCashierMoneyAfterCloseCash").AsBoolean();
        ctx.SaveAnynomusGuysFactor = q.FieldByName(u"SaveAnynomusGuysFactor").AsBoolean();
        ctx.CoEnNameDispaly = q.FieldByName(u"CoEnNameDispaly").AsString();
        ctx.P_ActionOnIllegalCreadit = q.FieldByName(u"P_ActionOnIllegalCreadit").AsString();
        ctx.PosFactorPrice = q.FieldByName(u"PosFactorPrice").AsString();
        // The SQL has already turned the stored letter into a flag: R gives true, any other value
        // or NULL gives false.
        ctx.OnRepeatBarcode = q.FieldByName(u"OnRepeatBarcode").AsBoolean();
    }
    q.Close();
    if (Installation().BranchMode) {
        q.SetSQL(QStringLiteral("SELECT Br_CntCode FROM branch.Br_Option"));
        q.Open();
        // A branch without an option row gets an empty code, so one from an earlier read does not
        // linger. Outside branch mode CntCodeInBranch is left untouched.
        FDM1->CntCodeInBranch = q.IsEmpty() ? QString() : q.FieldByName(u"Br_CntCode").AsString();
    }
}

namespace {
const QString kDear = QStringLiteral("کاربر محترم :\r\n");
const QString kToSupervisor = QStringLiteral("\r\nلطفا جهت تحویل شیفت به سوپروایزر مراجعه نمائید.");
}  // namespace

// Checks run in a fixed order and the first that fails decides Code. On success Code is not
// written, and PrevShiftID is written for -3 alone, so callers must read them by the result.
bool TFDM_Branch::ChkCashierShift(TPosCashierContext& ctx, qint16& Code, int& PrevShiftID)
{
    auto refuse = [&](qint16 code, const QString& text) {
        Code = code;
        ShowMsg(text);
        return false;
    };
    if (ctx.IsEmpty() || !FDM1)
        return refuse(0, kMsgInsertFailed);
    RefreshStoreOptions(ctx);
    db::Query q;
    q.SetConnection(&FDM1->MSConnection1);
    // Both EXISTS tests and the server's clock come from one SELECT without a FROM, so there is
    // exactly one row to read even for an unknown shift.
    q.SetSQL(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM dbo.Pos_ShiftD d WHERE d.PSh_HID = :Shift AND d.Ch_Code = :Ch AND d.Chr_Code = :Chr) AS Closed, "
        "EXISTS (SELECT 1 FROM dbo.Pos_ShiftH h WHERE h.PSh_ID = :Shift) AS Found, "
        "current_date::timestamp AS Today, to_char(localtimestamp, 'HH24:MI:SS') AS Now"));
    q.ParamByName(u"Shift").SetValue(ctx.ShiftID);
    q.ParamByName(u"Ch").SetAsString(ctx.ChCode);
    q.ParamByName(u"Chr").SetAsString(ctx.ChrCode);
    q.Open();
    // Tested before Closed, so an unknown shift refuses with Code 0 whatever closing rows exist
    // for its number.
    if (!q.FieldByName(u"Found").AsBoolean())
        return refuse(0, kMsgInsertFailed);
    if (q.FieldByName(u"Closed").AsBoolean())
        return refuse(-1, kMsgShiftClosingIssued);
    if (!ctx.Supervisor && ShiftHoursOver(ctx.ShiftDate, ctx.ShiftStartTime, ctx.ShiftEndTime,
                                          q.FieldByName(u"Today").AsDateTime().date(), q.FieldByName(u"Now").AsString()))
        return refuse(-2, kDear + QStringLiteral("ساعت کاری شیف شما به پایان رسیده است و دیگر نمی توانید در این شیفت فعالیت نمایید") +
                              kToSupervisor);
    q.Close();
    if (!Installation().BranchMode)
        return true;
    // The last earlier shift of this cashier at this station with an invoice not yet posted.
    q.SetSQL(QStringLiteral(
        "SELECT dbo.PosUnsettledShift(:Shift, :Ch, :Chr) AS Prev, "
        "coalesce((SELECT o.BrLastState FROM branch.Br_Option o LIMIT 1), 'N') AS BrLastState"));
    q.ParamByName(u"Shift").SetValue(ctx.ShiftID);
    q.ParamByName(u"Ch").SetAsString(ctx.ChCode);
    q.ParamByName(u"Chr").SetAsString(ctx.ChrCode);
    q.Open();
    // NULL means no such shift. This is asked before the centre's restriction, so a cashier under
    // both is told of the earlier shift first.
    if (!q.FieldByName(u"Prev").IsNull()) {
        PrevShiftID = q.FieldByName(u"Prev").AsInteger();
        return refuse(-3, kDear + QStringLiteral("شما می خواهید در شیفت جدید فعالیت نمایید\r\n"
                                                 "اما اطلاعات وجوه دریافتی مربوط به شیفت قبل را وارد ننموده اید\r\n"
                                                 "در ابتدا باید اطلاعات مربوط به شیفت قبل خود را تکمیل نمایید."));
    }
    // A missing option row or a NULL state counts as N, the one value that lets work go on.
    if (q.FieldByName(u"BrLastState").AsString() != u"N")
        return refuse(-4, kDear + QStringLiteral("از سمت مرکز بر روی عملکرد شما محدودیت ایجاد شده است \r\n"
                                                 "تا زمان لغو این محدودیت شما نمی توانید از عملیات خرید و فروش و برگشتی استفاده نمایید"));
    return true;
}
