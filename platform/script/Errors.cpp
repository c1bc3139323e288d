#include "platform/script/Errors.h"

#include "platform/vb/Error.h"
#include "platform/vb/Raise.h"

#include <QHash>

namespace script {

QString errorText(int number) {
  static const QHash<int, QString> texts = {
      {5, QStringLiteral("Chamada ou argumento de procedimento inválido")},
      {6, QStringLiteral("Estouro")},
      {ErrOutOfMemory, QStringLiteral("Memória insuficiente")},
      {9, QStringLiteral("Subscrito fora do intervalo")},
      {ErrArrayFixed, QStringLiteral("Esta matriz é fixa ou está temporariamente bloqueada")},
      {11, QStringLiteral("Divisão por zero")},
      {13, QStringLiteral("Tipos incompatíveis")},
      {ErrOutOfStringSpace, QStringLiteral("Espaço de seqüência insuficiente")},
      {ErrOutOfStack, QStringLiteral("Espaço de pilha insuficiente")},
      {ErrProcNotDefined, QStringLiteral("Sub ou Function não definida")},
      {70, QStringLiteral("Permissão negada")},
      {ErrObjectNotSet, QStringLiteral("Variável de objeto não definida")},
      {ErrForNotInitialised, QStringLiteral("Loop For não inicializado")},
      {94, QStringLiteral("Uso inválido de Null")},
      {424, QStringLiteral("Objeto obrigatório")},
      {ErrCantCreateObject, QStringLiteral("O componente ActiveX não pode criar o objeto")},
      {ErrNoSuchMember, QStringLiteral("O objeto não dá suporte para a propriedade ou o método")},
      {ErrWrongArgCount,
       QStringLiteral("Número de argumentos incorreto ou atribuição de propriedade inválida")},
      {ErrNotCollection, QStringLiteral("O objeto não é uma coleção")},
      {ErrUndefinedVariable, QStringLiteral("Variável não definida")},
      {ErrIllegalAssignment, QStringLiteral("Atribuição ilegal")},
      {ErrTimedOut, QStringLiteral("Tempo limite de execução do script esgotado")},
      {ErrSyntax, QStringLiteral("Erro de sintaxe")},
      {ErrExpectedLParen, QStringLiteral("'(' esperado")},
      {ErrExpectedRParen, QStringLiteral("')' esperado")},
      {ErrExpectedIdentifier, QStringLiteral("Identificador esperado")},
      {ErrExpectedEquals, QStringLiteral("'=' esperado")},
      {ErrExpectedIf, QStringLiteral("'If' esperado")},
      {ErrExpectedTo, QStringLiteral("'To' esperado")},
      {ErrExpectedEnd, QStringLiteral("'End' esperado")},
      {ErrExpectedFunction, QStringLiteral("'Function' esperado")},
      {ErrExpectedSub, QStringLiteral("'Sub' esperado")},
      {ErrExpectedThen, QStringLiteral("'Then' esperado")},
      {ErrExpectedWend, QStringLiteral("'Wend' esperado")},
      {ErrExpectedLoop, QStringLiteral("'Loop' esperado")},
      {ErrExpectedNext, QStringLiteral("'Next' esperado")},
      {ErrExpectedCase, QStringLiteral("'Case' esperado")},
      {ErrExpectedSelect, QStringLiteral("'Select' esperado")},
      {ErrExpectedExpression, QStringLiteral("Expressão esperada")},
      {ErrExpectedStatement, QStringLiteral("Instrução esperada")},
      {ErrExpectedEndOfStatement, QStringLiteral("Fim de instrução esperado")},
      {ErrExpectedInteger, QStringLiteral("Constante de inteiro esperada")},
      {ErrExpectedWhileUntil, QStringLiteral("'While' ou 'Until' esperado")},
      {ErrExpectedWith, QStringLiteral("'With' esperado")},
      {ErrInvalidNumber, QStringLiteral("Número inválido")},
      {ErrInvalidCharacter, QStringLiteral("Caractere inválido")},
      {ErrUnterminatedString, QStringLiteral("Constante de seqüência não finalizada")},
      {ErrInvalidExit, QStringLiteral("Instrução 'Exit' inválida")},
      {ErrInvalidForVariable, QStringLiteral("Variável de controle de loop 'For' inválida")},
      {ErrNameRedefined, QStringLiteral("Nome redefinido")},
      {ErrParensOnSubCall, QStringLiteral("Não é possível usar parênteses ao chamar uma Sub")},
      {ErrExpectedLiteral, QStringLiteral("Constante literal esperada")},
      {ErrExpectedIn, QStringLiteral("'In' esperado")},
      {ErrNotSupported, QStringLiteral("Instrução não suportada pelo mecanismo de script")},
  };
  return texts.value(number);
}

QString describe(const vb::Error& e) {
  QString own = errorText(e.number());
  return !own.isEmpty() && e.description() == vb::ErrorDescription(e.number()) ? own : e.description();
}

QString compileErrorSource() { return QStringLiteral("Erro de compilação do script"); }
QString runtimeErrorSource() { return QStringLiteral("Erro em tempo de execução do script"); }

}  // namespace script
