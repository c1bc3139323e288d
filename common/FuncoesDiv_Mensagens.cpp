// The common message, the status text and the text progress bar.

#include "common/FuncoesDiv.h"
#include "platform/ui/Clock.h"
#include "common/MensagemTexto.h"
#include "common/Sessao.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <vector>

namespace FuncoesDiv {

namespace {
constexpr int kPainelStatus = 5;

// The establishment's name of the default status text, with what it was read for, and the
// last default text made from it (with the user and server it was made for).
struct NomeEstabelecimentoLido {
  bool valido = false;
  QString conexao;
  short empresa = 0, estab = 0;
  QString nome;
  QString usuario, servidor, texto;
};

NomeEstabelecimentoLido& nomeEstabelecimentoLido() {
  static NomeEstabelecimentoLido n;
  return n;
}
}  // namespace

void EsqueceNomeEstabelecimento() { nomeEstabelecimentoLido() = {}; }

void Mensagem() {
  bool ok = false;
  const int estilo = strBotoes.trimmed().toInt(&ok);
  if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
  strResposta = QString::number(ui::messages().show(strMensagem, estilo, strTitulo));
}

void Mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

namespace {
QString& avisoConexao() {
  static QString a;
  return a;
}
}  // namespace

void AvisoConexao(const QString& texto) {
  avisoConexao() = texto.isEmpty() ? QString() : texto + QStringLiteral(" (") + ui::clock().now().toString("HH:mm:ss") + QLatin1Char(')');
  MensagemStatus(QString());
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
  NomeEstabelecimentoLido& lido = nomeEstabelecimentoLido();
  if (!lido.valido || lido.conexao != cnnBanco.ConnectionString() || lido.empresa != intEmpresa ||
      lido.estab != intEstab) {
    const QString sql = " select est_fantasia from " + NomeTabela(QStringLiteral("estabelecimentos")) +
                        " where emp_codigo = ? and est_codigo = ?";
    db::Recordset rs;
    if (!abretabela(rs, sql, cnnBanco, 1, {int(intEmpresa), int(intEstab)})) return;
    lido = {true, cnnBanco.ConnectionString(), intEmpresa, intEstab,
            rs.Eof() ? QString() : NuloTexto(rs.value(QStringLiteral("est_fantasia")))};
  }
  if (lido.texto.isEmpty() || lido.usuario != strUsuario || lido.servidor != strServidor) {
    lido.usuario = strUsuario;
    lido.servidor = strServidor;
    lido.texto = "Empresa/Estab.: " + QString::number(intEmpresa) + "/" + QString::number(intEstab) + " -> " +
                 lido.nome + " / Usuário: " + strUsuario + " / Servidor: " + strServidor;
  }
  // A connection the server dropped and that was opened again stays told beside it.
  ui::screen().setPanelText(kPainelStatus,
                            avisoConexao().isEmpty() ? lido.texto : lido.texto + QStringLiteral("  -  ") + avisoConexao());
}

namespace {
// The steps of the EtapasProgresso alive: their shares (summing to 100) and the step running.
struct Etapas {
  std::vector<double> inicio, peso;
  size_t atual = 0;
  bool comecou = false;
};
Etapas*& etapas() {
  static Etapas* e = nullptr;
  return e;
}
void barra(double p);
}  // namespace

EtapasProgresso::EtapasProgresso(std::initializer_list<double> pesos) {
  auto* e = new Etapas;
  double total = 0;
  for (double w : pesos) total += w;
  double inicio = 0;
  for (double w : pesos) {
    e->inicio.push_back(inicio);
    e->peso.push_back(total > 0 ? 100.0 * w / total : 0);
    inicio += e->peso.back();
  }
  if (e->peso.empty()) {
    e->inicio.push_back(0);
    e->peso.push_back(100);
  }
  delete etapas();
  etapas() = e;
  barra(0);
}

EtapasProgresso::~EtapasProgresso() {
  delete etapas();
  etapas() = nullptr;
  barra(101);
}

void Progresso(double p) {
  Etapas* e = etapas();
  if (!e) return barra(p);
  const bool ultima = e->atual + 1 >= e->peso.size();
  if (p <= 0) {
    // The first step's start is the bar's, already shown.
    if (!e->comecou) {
      e->comecou = true;
      return;
    }
    if (!ultima) ++e->atual;
    return barra(e->inicio[e->atual]);
  }
  if (p > 100) {
    if (ultima) barra(p);
    return;
  }
  barra(e->inicio[e->atual] + e->peso[e->atual] * p / 100.0);
}

namespace {
void barra(double p) {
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
}  // namespace

void ProgressoAvanca(double p) {
  static QElapsedTimer desdeRepintura;
  const qsizetype antes = ui::screen().panelText(kPainelProgresso).size();
  Progresso(p);
  if (ui::screen().panelText(kPainelProgresso).size() == antes && desdeRepintura.isValid() &&
      desdeRepintura.elapsed() < 100)
    return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  desdeRepintura.start();
}

}  // namespace FuncoesDiv
