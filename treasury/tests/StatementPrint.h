#pragma once
// Ctrl+P on a treasury statement with the shipped template of its group copied into a
// reports folder of its own, printed into a PDF file: the printed text (squeezed), a copy
// kept in the test output as `keepAs`, and in `unexpected` any message box the print
// showed and the report's error.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace treasurytest {

inline QString PrintStatement(QWidget& screen, QWidget* grid, const QString& templateName, const QString& keepAs,
                              QString& unexpected)
{
    QTemporaryDir reports;
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/") + templateName + QStringLiteral(".fr3");
    if (!QFile::copy(shipped, reports.filePath(templateName + QStringLiteral(".fr3")))) {
        unexpected = QStringLiteral("no template ") + shipped;
        return {};
    }
    const QString previousPath = AppPaths().ReportPath;
    SetAppPath(&TAppPaths::ReportPath, reports.path() + u'/');
    SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 0);
    SetCompanyOption(&TCompanyOptions::P_ShowPrintOption, false);
    const QString pdf = reports.filePath(QStringLiteral("statement.pdf"));
    FDM1->frxReport1.PrintSettings().outputFile = pdf;
    {
        qxtest::DialogScript none;
        QApplication::setActiveWindow(&screen);
        QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
        unexpected = none.Unexpected().join(u'|');
    }
    FDM1->frxReport1.PrintSettings().outputFile.clear();
    FDM1->frxReport1.AfterPrint = nullptr;
    SetAppPath(&TAppPaths::ReportPath, previousPath);
    if (!unexpected.isEmpty())
        unexpected += FDM1->frxReport1.LastError();
    QFile::copy(pdf, QDir(qxtest::TestOutputDir()).filePath(keepAs));
    return rtk::Squeeze(rtk::PdfText(pdf));
}

} // namespace treasurytest
