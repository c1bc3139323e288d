#include "platform/vb/Raise.h"

#include <algorithm>
#include <iterator>

namespace vb {

namespace {
struct Description {
  int number;
  const char* text;
};
// In Portuguese, as every other text the user reads.
constexpr Description kDescriptions[] = {
    {3, "Return sem GoSub"},
    {5, "Chamada de procedimento ou argumento inválido"},
    {6, "Estouro"},
    {7, "Memória insuficiente"},
    {9, "Subscrito fora do intervalo"},
    {10, "Esta matriz é fixa ou está temporariamente bloqueada"},
    {11, "Divisão por zero"},
    {13, "Tipos incompatíveis"},
    {28, "Espaço de pilha insuficiente"},
    {52, "Nome ou número de arquivo inválido"},
    {53, "Arquivo não encontrado"},
    {55, "O arquivo já está aberto"},
    {57, "Erro de E/S no dispositivo"},
    {58, "O arquivo já existe"},
    {61, "Disco cheio"},
    {62, "Entrada além do fim do arquivo"},
    {70, "Permissão negada"},
    {75, "Erro de acesso ao caminho/arquivo"},
    {76, "Caminho não encontrado"},
    {91, "Variável de objeto ou variável do bloco With não definida"},
    {92, "Loop For não inicializado"},
    {93, "Cadeia de padrão inválida"},
    {94, "Uso inválido de Null"},
    {424, "Objeto obrigatório"},
    {438, "O objeto não aceita esta propriedade ou método"},
    {450, "Número de argumentos incorreto ou atribuição de propriedade inválida"},
};
}  // namespace

QString ErrorDescription(int number) {
  auto it = std::find_if(std::begin(kDescriptions), std::end(kDescriptions),
                         [number](const Description& d) { return d.number == number; });
  return QString::fromUtf8(it != std::end(kDescriptions) ? it->text : "Erro definido pelo aplicativo ou pelo objeto");
}

void Raise(int number, const QString& description) {
  throw Error(number, description.isEmpty() ? ErrorDescription(number) : description);
}

}  // namespace vb
