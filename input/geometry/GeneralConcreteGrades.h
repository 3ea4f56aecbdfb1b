// The frame general data's references to the grades of the concrete type in
// use (spanning members, columns, composite elements) as the concrete
// table's grade commands use them: a deletion of grades in use is refused
// (message 33636); insertions and deletions keep every reference on its
// grade; a reference inside a deleted range moves to the grade before it.
#pragma once

class InGeneralDataSet;

namespace generalgrades {

bool IsConcreteGradeInUse(const InGeneralDataSet& general, int first, int count);
void OnConcreteGradeInserted(InGeneralDataSet& general, int position);
void OnConcreteGradesDeleted(InGeneralDataSet& general, int first, int count);
// A grade's properties changed: the general data takes them again.
void OnConcreteGradeChanged(InGeneralDataSet& general, int grade);
void OnConcreteDensityChanged(InGeneralDataSet& general, int grade);

}  // namespace generalgrades
