#pragma once
// A print of the shift screens run into a PDF file with the shipped templates: the printed
// text (squeezed), a copy kept in the test output as `keepAs`, and in `unexpected` any
// dialog the print showed and the report's error when no file came out.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace shifttest {

inline QString PrintToPdf(const std::function<void()>& print, const QString& keepAs, QString& unexpected)
{
    QTemporaryDir out;
    qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
    qxtest::Kept<quint8> output(&TCompanyOptions::P_PrinterOutPut);
    qxtest::Kept<bool> options(&TCompanyOptions::P_ShowPrintOption);
    SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
    SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 0);
    SetCompanyOption(&TCompanyOptions::P_ShowPrintOption, false);
    const QString pdf = out.filePath(QStringLiteral("print.pdf"));
    FDM1->frxReport1.PrintSettings().outputFile = pdf;
    {
        qxtest::DialogScript none;
        print();
        unexpected = none.Texts().join(u'|');
    }
    FDM1->frxReport1.PrintSettings().outputFile.clear();
    if (!QFile::exists(pdf))
        unexpected += FDM1->frxReport1.LastError();
    const QString kept = QDir(qxtest::TestOutputDir()).filePath(keepAs);
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    return rtk::Squeeze(rtk::PdfText(pdf));
}

}  // namespace shifttest
