// The common message, the status text and the text progress bar.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace FuncoesDiv {

namespace {
constexpr int kPainelStatus = 5;
constexpr int kPainelProgresso = 6;
}  // namespace

void Mensagem() {
  bool ok = false;
  const int estilo = strBotoes.trimmed().toInt(&ok);
  if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
  strResposta = QString::number(ui::messages().show(strMensagem, estilo, strTitulo));
}

void MensagemStatus(const QString& texto) {
  if (!texto.isEmpty()) {
    ui::screen().setPanelText(kPainelStatus, texto);
    return;
  }
  // The default text names the establishment; with no connection (the program's end) it is
  // left blank instead of raising the open error.
  if (!cnnBanco.isOpen()) {
    ui::screen().setPanelText(kPainelStatus, QString());
    return;
  }
  const QString sql = " select est_fantasia from " + NomeTabela(QStringLiteral("estabelecimentos")) +
                      " where emp_codigo = ? and est_codigo = ?";
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, {int(intEmpresa), int(intEstab)})) return;
  const QString nome = rs.Eof() ? QString() : NuloTexto(rs.value(QStringLiteral("est_fantasia")));
  ui::screen().setPanelText(kPainelStatus, "Empresa/Estab.: " + QString::number(intEmpresa) + "/" +
                                               QString::number(intEstab) + " -> " + nome + " / Usuário: " +
                                               strUsuario + " / Servidor: " + strServidor);
}

void Progresso(double p) {
  if (p <= 0) {
    ui::screen().setMousePointer(ui::vbHourglass);
    ui::screen().setPanelText(kPainelProgresso, QString());
  }
  if (p <= 100) {
    QString barra = ui::screen().panelText(kPainelProgresso);
    const int alvo = static_cast<int>(std::floor(p / 2));
    while (alvo >= barra.size()) barra += 'I';
    ui::screen().setPanelText(kPainelProgresso, barra);
  } else {
    ui::screen().setMousePointer(ui::vbDefault);
    ui::screen().setPanelText(kPainelProgresso, QString());
  }
}

}  // namespace FuncoesDiv
