#include "common/layout/RotinaDocumento.h"
#include "common/ParamChaves.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/layout/ControleScript.h"
#include "common/layout/ExecutaLayout.h"
#include "common/layout/ImprimeDireto.h"
#include "platform/db/Recordset.h"
#include "platform/script/RecordsetObject.h"
#include "platform/ui/App.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFileInfo>

namespace ImpPedOrc {

using namespace FuncoesDiv;

namespace {

QString semLayout(const char* documento) {
  return QStringLiteral("O arquivo de script para impressão %1 não está no local informado na parametrização!")
      .arg(QString::fromUtf8(documento));
}

void mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

// The parameter's path as a path of this system: backslashes as separators, a relative
// path taken from the program folder.
QString caminhoLocal(QString caminho) {
  if (caminho.isEmpty()) return caminho;
  caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::isRelativePath(caminho) ? ui::App::Relative(caminho) : caminho;
}

}  // namespace

const DadosDocumento& Dados(Documento d) {
  static const QString direta = QStringLiteral("Impressão direta");
  static const DadosDocumento pedido{Param::ScriptPedido, "ImpPOMat", QStringLiteral("Pedido/Orçamento"), semLayout("de pedido"),
                                     direta, true, true, true};
  static const DadosDocumento comprovante{Param::ScriptComprovanteVenda, "ImpPOMat", pedido.nomeSpooler, pedido.semLayout,
                                          direta, true, true, true};
  static const DadosDocumento promissorias{Param::ScriptNotasPromissorias, "ImpPOMat", QStringLiteral("Notas Promissórias"),
                                           semLayout("das notas promissórias"), direta, true, true, true};
  static const DadosDocumento consignacao{Param::ScriptConsignacao, "ImpconMat", QStringLiteral("consignação"),
                                          semLayout("da consignação"), direta, true, true, true};
  static const DadosDocumento entrega{Param::ScriptProtocoloEntrega, "ImpProtEnt", QStringLiteral("Protocolo de Entrega"),
                                      semLayout("do protocolo de entrega"), QStringLiteral("Erro"),
                                      false, false, false};
  switch (d) {
    case Documento::Pedido: return pedido;
    case Documento::Comprovante: return comprovante;
    case Documento::Promissorias: return promissorias;
    case Documento::Consignacao: return consignacao;
    case Documento::Entrega: break;
  }
  return entrega;
}

RotinaDocumento::RotinaDocumento(Documento d) : dados_(&Dados(d)) {}

RotinaDocumento::~RotinaDocumento() {
  for (const auto& rs : recordsets_) rs->detach();
}

void RotinaDocumento::Executa(const std::function<void()>& corpo) {
  try {
    corpo();
  } catch (const std::exception& e) {
    if (!dados_->trataErros) {
      Termina();
      throw;
    }
    if (auto* ve = dynamic_cast<const vb::Error*>(&e))
      Trata(ve->number(), ve->description());
    else
      Trata(vb::ErrInvalidCall, QString::fromUtf8(e.what()));
    return;
  }
  Termina();
}

bool RotinaDocumento::LeCaminho() {
  caminho_ = caminhoLocal(Param::LeParametro(dados_->parametro, true));
  if (!caminho_.isEmpty() && QFileInfo(caminho_).isFile()) return true;
  mensagem(dados_->semLayout, "16", QStringLiteral("Erro"));
  return false;
}

bool RotinaDocumento::AbreImpressora(const QString& impressora) {
  MensagemStatus(QStringLiteral("Conectando com impressora..."));
  if (ImprimeDireto::Abre(impressora)) return true;
  mensagem(QStringLiteral("Erro na impressora, verifique."), "16", dados_->tituloImpressora);
  return false;
}

bool RotinaDocumento::Inicia(const QString& impressora) { return LeCaminho() && AbreImpressora(impressora); }

void RotinaDocumento::PreenchendoCampos() {
  if (dados_->preencheCampos) MensagemStatus(QStringLiteral("Preenchendo campos..."));
}

bool RotinaDocumento::LendoLayout(db::Recordset* estabelecimento) {
  MensagemStatus(QStringLiteral("Lendo layout externo..."));
  if (!dados_->estabelecimento || !estabelecimento) return true;
  strSql = "select * from" + NomeTabela(QStringLiteral("estabelecimentos")) + "where emp_codigo = ? and est_codigo = ?";
  return abretabela(*estabelecimento, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab)});
}

QVariant RotinaDocumento::ExecutaLayout(QVariantList& argumentos) {
  falhaDoMotor_ = false;
  script::ScriptControl& motor = MotorAtivo();
  varTextoLayout = QVariant();
  try {
    varTextoLayout = ImpPedOrc::ExecutaLayout(motor, caminho_, dados_->procedimento, argumentos);
  } catch (const vb::Error& e) {
    if (!argumentos.isEmpty()) varTextoLayout = argumentos[0];
    // The place of the failure, when the engine raised it (not for a file it never read).
    const script::ScriptError& erro = motor.Error();
    falhaDoMotor_ = erro.Number == e.number() && erro.Description == e.description();
    linha_ = falhaDoMotor_ ? erro.Line : 0;
    coluna_ = falhaDoMotor_ ? erro.Column : 0;
    throw;
  }
  return varTextoLayout;
}

void RotinaDocumento::Imprime(const QVariant& texto) {
  MensagemStatus(QStringLiteral("Imprimindo..."));
  ImprimeDireto::Documento(dados_->nomeSpooler, texto);
}

QVariant RotinaDocumento::Recordset(db::Recordset& rs) {
  recordsets_.push_back(script::RecordsetObject::make(&rs));
  return script::toVariant(recordsets_.back());
}

QVariant RotinaDocumento::RecordsetFechado() { return script::RecordsetObject::unopened(); }

void RotinaDocumento::AcrescentaReservas(QVariantList& argumentos) {
  for (int i = 0; i < TextosReserva; ++i) argumentos.append(QString(""));
  for (int i = 0; i < RecordsetsReserva; ++i) argumentos.append(RecordsetFechado());
}

void RotinaDocumento::Termina() {
  ImprimeDireto::Fecha();
  for (const auto& rs : recordsets_) rs->detach();
  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
}

void RotinaDocumento::Trata(int numero, const QString& descricao) {
  vb::Err().Number = numero;
  vb::Err().Description = descricao;
  try {
    GravaLogErro(QStringLiteral("imppedord.imppomat"));
  } catch (const std::exception&) {
    // a log that cannot be written does not hide the message
  }
  Termina();
  const int linha = falhaDoMotor_ ? linha_ : 0;
  const int coluna = falhaDoMotor_ ? coluna_ : 0;
  mensagem(QStringLiteral("Ocorreu um erro na impressão. Não é possível prosseguir!") + QChar(13) + descricao +
               QChar(13) + QStringLiteral("Linha: ") + QString::number(linha) + QStringLiteral(" Coluna: ") +
               QString::number(coluna),
           "64", QStringLiteral("Impressão Matricial"));
  falhaDoMotor_ = false;
}

}  // namespace ImpPedOrc
