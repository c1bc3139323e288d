#include "common/ValorConexao.h"

#include "platform/vb/Error.h"

namespace FuncoesDiv {

QString ValorConexao(const QString& conexao, const QString& chave) {
  const QString procurado = chave + QLatin1Char('=');
  qsizetype p = -1;
  for (qsizetype de = 0; de <= conexao.size();) {
    const qsizetype achado = conexao.indexOf(procurado, de, Qt::CaseSensitive);
    if (achado < 0) break;
    if (achado == 0 || conexao.at(achado - 1) == QLatin1Char(';')) {
      p = achado;
      break;
    }
    de = achado + 1;
  }
  if (p < 0 || chave.isEmpty())
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("A chave ") + chave + QStringLiteral(" não está na conexão."));
  const qsizetype inicio = p + procurado.size();
  const qsizetype q = conexao.indexOf(QLatin1Char(';'), inicio);
  if (q < 0)
    throw vb::Error(vb::ErrInvalidCall,
                    QStringLiteral("O valor da chave ") + chave + QStringLiteral(" da conexão não termina com \";\"."));
  return conexao.mid(inicio, q - inicio);
}

}  // namespace FuncoesDiv
