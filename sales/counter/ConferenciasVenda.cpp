#include "sales/counter/ConferenciasVenda.h"

#include "authorisers/PendenciaAutorizacao.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/VendaDocumento.h"

#include <QDateTime>

using namespace FuncoesDiv;

namespace {

// The parameters the checks and the questions of a sale ask.
template <typename F>
auto comChaves(F f) {
  return f(std::initializer_list<Param::ParamKey>{Param::AvisoDebitosVenda, Param::BloqueioLimiteCredito,
                                                  Param::BloqueioDataCaixa, Param::AvisoCadastroIncompleto,
                                                  Param::VariosModelosImpressora, Param::ModeloImpressora,
                                                  Param::EmiteNotaPromissoria});
}

// The manual invoice's series parameter and the last number of the series `serie`.
template <typename F>
auto comChavesNota(const QString& serie, F f) {
  return f(std::initializer_list<Param::ParamKey>{Param::SerieNotaFiscalManual, Param::UltimaNotaDaSerie(serie, intEmpresa)});
}

}  // namespace

ConferenciasVenda::ConferenciasVenda(db::Connection& cn, QVector<Leitura> leituras, OpcoesConferencias opcoes)
    : cn_(cn), opcoes_(std::move(opcoes)) {
  leituras_ << comChaves([](std::initializer_list<Param::ParamKey> c) { return Param::LoteParametros::Leitura(c); });
  leituras_ += leituras;
  le(opcoes_.acertaAntes);
}

void ConferenciasVenda::le(bool comMarcas) {
  const QVector<Leitura>& depois = opcoes_.depois;
  QVector<Leitura> l = leituras_ + depois;
  if (comMarcas && !strEstacao.isEmpty()) l << convenio::LeituraPendencias();
  const auto leitura = [](std::initializer_list<Param::ParamKey> c) { return Param::LoteParametros::Leitura(c); };
  if (opcoes_.serieNota) l << comChavesNota(*opcoes_.serieNota, leitura);
  prontas_.emplace();
  depoisLidas_.clear();
  if (prontas_->le(cn_, l))
    for (const Leitura& d : depois) {
      const auto* lida = LeiturasProntas::procura(cn_, d);
      if (!lida) break;
      depoisLidas_ << *lida;
    }
  comChaves([this](std::initializer_list<Param::ParamKey> c) { parametros_.Le(c); });
  lote_.emplace(parametros_);
  if (opcoes_.serieNota) {
    comChavesNota(*opcoes_.serieNota, [this](std::initializer_list<Param::ParamKey> c) { nota_.Le(c); });
    loteNota_.emplace(nota_);
  }
}

void ConferenciasVenda::guardaDepois(LeiturasProntas& prontas) const {
  if (depoisLidas_.size() == opcoes_.depois.size()) prontas.guarda(cn_, opcoes_.depois, depoisLidas_);
}

void ConferenciasVenda::solta() {
  loteNota_.reset();
  lote_.reset();
  prontas_.reset();
}

bool ConferenciasVenda::nadaAAcertar() const {
  if (strEstacao.isEmpty()) return true;
  const auto* marcas = prontas_ ? LeiturasProntas::procura(cn_, convenio::LeituraPendencias()) : nullptr;
  return marcas && convenio::NadaAAcertar(cn_, *marcas);
}

void ConferenciasVenda::acertaAntes() {
  if (nadaAAcertar()) {
    vendas::TransacaoVenda::AcertaAutorizacoes(cn_);
    return;
  }
  solta();
  vendas::TransacaoVenda::AcertaAutorizacoes(cn_);
  le(false);
}

namespace {
// Columns of the company's order of that number and complement (in capitals).
ConferenciasVenda::Leitura doPedido(const char* colunas, qint64 numero, const QString& complemento) {
  return {QStringLiteral("select ") + QLatin1String(colunas) + QStringLiteral(" from") + NomeTabela("pedidos") +
              QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and upper(ped_compl) = ?"),
          {intEmpresa, intEstab, numero, complemento}};
}
}  // namespace

ConferenciasVenda::Leitura ConferenciasVenda::Pedido(qint64 numero, const QString& complemento) {
  return doPedido("ped_numero", numero, complemento);
}

ConferenciasVenda::Leitura ConferenciasVenda::Receber(const QString& docto) {
  return {QStringLiteral("select rec_docto from") + NomeTabela("receber") +
              QStringLiteral("where emp_codigo = ? and rec_docto = ?"),
          {intEmpresa, docto}};
}

ConferenciasVenda::Leitura ConferenciasVenda::ReceberDeOutro(const QString& docto, qint64 numero,
                                                             const QString& complemento) {
  return {QStringLiteral("select rec_docto from") + NomeTabela("receber") +
              QStringLiteral("where rec_docto = ? and (emp_codigo <> ? or est_codigo <> ? or ped_numero is null or "
                             "ped_numero <> ? or ped_compl is null or upper(ped_compl) <> ?)"),
          {docto, intEmpresa, intEstab, numero, complemento}};
}

ConferenciasVenda::Leitura ConferenciasVenda::CupomGuardado(qint64 numero, const QString& complemento) {
  return doPedido("ped_numcf, ped_total", numero, complemento);
}

ConferenciasVenda::Leitura ConferenciasVenda::OrdemServico(const char* colunas, const QString& numero,
                                                           const QString& complemento) {
  return {QStringLiteral("select ") + QLatin1String(colunas) + QStringLiteral(" from") + NomeTabela("ordservico") +
              QStringLiteral("where emp_codigo = ? and est_codigo = ? and os_numero = ? and os_compl = ?"),
          {intEmpresa, intEstab, numero, complemento}};
}

ConferenciasVenda::Leitura ConferenciasVenda::Comanda(qint64 numero, qint64 seq) {
  return {QStringLiteral("select com_numero from") + NomeTabela("comanda") +
              QStringLiteral("where emp_codigo = ? and est_codigo = ? and com_numero = ? and com_seq = ?"),
          {intEmpresa, intEstab, numero, seq}};
}

ConferenciasVenda::Leitura ConferenciasVenda::CaixaDoDia(const QDate& dia) {
  return {QStringLiteral("select cx_status from") + NomeTabela("caixas_status") +
              QStringLiteral("where emp_codigo = ? and cx_data >= ? and cx_data < ? and login_id = ?"),
          {intEmpresa, QDateTime(dia, QTime(0, 0)), QDateTime(dia.addDays(1), QTime(0, 0)), strUsuario}};
}

const QString& ConferenciasVenda::CondicaoSequencia() {
  static const QString c = QStringLiteral("emp_codigo = ? and movto_data = ? and login_id = ?");
  return c;
}

ConferenciasVenda::Leitura ConferenciasVenda::Sequencia(const QDate& dia) {
  return LeituraProximoCodigo(QStringLiteral("mov_finan"), QStringLiteral("movto_seq"), CondicaoSequencia(),
                              {intEmpresa, dia, strUsuario.trimmed()});
}
