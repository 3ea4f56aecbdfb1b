#include "design/OutFramedes.h"

#include "platform/Archive.h"

OutFramedes::OutFramedes(CDruxDoc* doc) : OutSectanal(doc) { captionId = 21740; }  // "Flexural Design"

void OutFramedes::ResetResults() { calculated = 0; }

void OutFramedes::Serialize(Archive& ar) {
    storedValues.Serialize(ar);
    SerializeBase(ar);
}
