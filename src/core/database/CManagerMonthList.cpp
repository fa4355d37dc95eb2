// The calendar of a project period: a new project, an opened one and a changed period use it.

#include "core/model/CMonth.h"
#include "core/model/CUtilFuncs.h"
#include "core/database/CManager.h"

void CManager::buildMonthList(CTime start, CTime finish, std::list<CMonth>& months) {
  const CDateParts first(start);
  const CDateParts last(finish);
  for (int year = first.year; year <= last.year; ++year) {
    const int firstMonth = year == first.year ? first.month : 1;
    const int lastMonth = year == last.year ? last.month : 12;
    for (int month = firstMonth; month <= lastMonth; ++month) {
      CMonth built;
      const std::u16string name =
          utilFuncs != nullptr && month >= 1 && month <= 12 ? utilFuncs->monthNames[static_cast<std::size_t>(month)]
                                                            : std::u16string();
      built.setMonth(name, 0, month, year, 0);
      built.buildDays();
      months.push_back(std::move(built));
    }
  }
}
