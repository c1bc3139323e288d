#include "platform/vb/Raise.h"

#include <algorithm>
#include <iterator>

namespace vb {

namespace {
struct Description {
  int number;
  const char* text;
};
constexpr Description kDescriptions[] = {
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {28, "Out of stack space"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {70, "Permission denied"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {92, "For loop not initialized"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {424, "Object required"},
    {438, "Object doesn't support this property or method"},
    {450, "Wrong number of arguments or invalid property assignment"},
};
}  // namespace

QString ErrorDescription(int number) {
  auto it = std::find_if(std::begin(kDescriptions), std::end(kDescriptions),
                         [number](const Description& d) { return d.number == number; });
  return QString::fromLatin1(it != std::end(kDescriptions) ? it->text
                                                           : "Application-defined or object-defined error");
}

void Raise(int number, const QString& description) {
  throw Error(number, description.isEmpty() ? ErrorDescription(number) : description);
}

}  // namespace vb
