#pragma once
// Texts and the amount format the shift screens share (the detail views, the cashiers'
// money movements, the closing).

#include "platform/db/Currency.h"

#include <QLocale>
#include <QString>

inline const QString kMsgNoOpenShiftOnDay =
    QStringLiteral("برای تاریخ مورد نظر هیچ شیفت بازی وجود ندارد\r\nلطفا تاریخ دیگری انتخاب نمایید");
inline const QString kMsgPayCashierShiftDeclared =
    QStringLiteral("شیفت مورد نظر بسته شده است ، شما نمی توانید در این شیفت فعالیت نمایید");
inline const QString kMsgPayCashierFailed = QStringLiteral("ثبت وجه با مشکل مواجه شد");
// The two answers of a send to the centre (the settlement, the closing screen).
inline const QString kMsgSentToCentre = QStringLiteral("اطلاعات شیفت کاری به درستی برای مرکز ارسال شد.");
inline const QString kMsgSendFailed = QStringLiteral(
    "در ارسال اطلاعات شیفت کاری به مرکز خطایی رخ داده است.\r\nلطفاً پس از طی  چند دقیقه مجدداً تلاش نمایید");

// An amount in whole rials as the printouts show it ("ريال ,0.;ريال,0.-"): "ريال 1,234",
// a negative one "ريال1,234-".
inline QString RialText(Currency c)
{
    const qint64 rials = c.RoundHalfEven();
    const QString digits = QLocale(QLocale::English, QLocale::UnitedStates).toString(rials < 0 ? -rials : rials);
    return rials < 0 ? QStringLiteral("ريال") + digits + QStringLiteral("-") : QStringLiteral("ريال ") + digits;
}
