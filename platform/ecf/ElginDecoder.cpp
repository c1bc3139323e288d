#include "platform/ecf/ElginDecoder.h"

#include "platform/ui/Messages.h"

namespace ecf {

namespace {
const QString kTitle = QStringLiteral("Vesk-R2");
}

QString ElginDecoder::codeText(qint16 codigo) {
  switch (codigo) {
    case -2: return "Parâmetro inválido na função.";
    case -4: return "O arquivo de inicialização Elgin.ini não foi encontrado no diretório de sistema do Windows.";
    case -5: return "Erro ao abrir a porta de comunicação.";
    case -27: return "Status da impressora diferente de 6,0,0 (ACK, ByVal ST1 e ST2).";
    default: return "Ocorreu um erro desconhecido. Erro nº " + QString::number(codigo);
  }
}

bool ElginDecoder::TextoStatusElgin(QString& texto) {
  qint16 erro = 0;
  QString mensagem(100, ' ');
  const qint16 rc = driver_.Elgin_RetornoImpressora(erro, mensagem);
  texto = "Erro nº: " + QString::number(erro) + " - " + mensagem;
  return rc == 1;
}

bool ElginDecoder::TrataRetornoElgin(qint16 codigo) {
  if (codigo == 1) return true;
  const int style = ui::OKOnly | ui::Critical;
  if (codigo == 0) {
    QString texto;
    if (TextoStatusElgin(texto))
      ui::messages().show(texto, style, "Vesk-R2 - Erro na comunicação.");
    else
      ui::messages().show("Erro na comunicação.", style, kTitle);
    return false;
  }
  ui::messages().show(codeText(codigo), style, kTitle);
  return false;
}

}  // namespace ecf
