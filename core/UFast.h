#pragma once
// The program's own functions for report templates: a Gregorian date as a Solar date, an
// amount in Persian words, a Solar date in Persian words. T_QXFast registers them with the
// report engine (category "Vosk Technique", Persian descriptions in the designer);
// SetupReportEngine, called once at start-up, does that and gives the engine the
// program's font mapping and message box, and registers the report manager screen.

#include <QString>
#include <QVariant>
#include <QVariantList>

class T_QXFast {
public:
    // Adds the four functions to the engine, in this order: FarsiDate,
    // SayNumberAtPersian, SayFarsiDateAtPersian, SayEnglishDateAtPersian.
    T_QXFast();
    // Removes them again.
    ~T_QXFast();
    T_QXFast(const T_QXFast&) = delete;
    T_QXFast& operator=(const T_QXFast&) = delete;

    // The one call handler: the method's name in upper case and its arguments, already
    // converted to the kinds the signatures name. Any other name gives an empty value.
    static QVariant CallMethod(const QString& MethodName, const QVariantList& Params);
};

inline const QString kVoskTechniqueCategory = QStringLiteral("Vosk Technique");

// Start-up: the report functions, the font mapping (core's MapFontFamily), the message box
// (ShowMsg) and the report manager TFReporter in the screen registry. Safe to call again.
void SetupReportEngine();
