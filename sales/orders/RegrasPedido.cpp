#include "sales/orders/RegrasPedido.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/posting/TransacaoVenda.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace RegrasPedido {

using RegrasVenda::Num;

namespace {

const QString kPedData = QStringLiteral("dd/MM/yyyy");

QString pedNumero(int n) { return QLatin1Char(' ') + QString::number(n); }
QString pedTexto(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }
QVariant pedNuloSeVazio(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }

}  // namespace

// ---- Instalment plan

QVector<std::pair<QString, QVariantList>> LeiturasCondicao(int empresa, const QVariant& cpr_num) {
  return {{"select cpr_operacao, cpr_valor, cpr_carencia, cpr_apartir, cpr_dia_mes, cpr_vencto from" +
               FuncoesDiv::NomeTabela("cond_pagto") + "where emp_codigo = ? and cpr_num = ?",
           {empresa, cpr_num}},
          {"select cpr_prazo from" + FuncoesDiv::NomeTabela("cond_pagto_prazos") +
               "where emp_codigo = ? and cpr_num = ? order by cpr_parcela",
           {empresa, cpr_num}}};
}

std::optional<Condicao> LeCondicao(db::Connection& cn, int empresa, const QVariant& cpr_num) {
  if (!cpr_num.isValid() || cpr_num.isNull()) return std::nullopt;
  // The condition and its terms together.
  const QVector<QVector<QVariantList>> lidas = FuncoesDiv::LeiturasProntas::lidas(cn, LeiturasCondicao(empresa, cpr_num));
  if (lidas[0].isEmpty()) return std::nullopt;
  const QVariantList& r = lidas[0].first();
  Condicao c;
  c.operacao = pedTexto(r.value(0)).trimmed();
  c.valor = Num(r.value(1));
  c.carencia = pedTexto(r.value(2)).trimmed();
  c.apartir = pedTexto(r.value(3)).trimmed();
  c.diaMes = pedTexto(r.value(4)).trimmed();
  c.vencto = pedTexto(r.value(5)).trimmed();
  for (const QVariantList& p : lidas[1]) c.prazos << (p.value(0).isNull() ? 0 : p.value(0).toInt());
  return c;
}

void CalculaParcelas(xarray::XArray& plano, Currency total, const Condicao& c, const QDate& dataPedido,
                     const std::optional<QDate>& dataEntrega) {
  RegrasPagamento::Prazos prazos;
  prazos.carencia = c.carencia;
  prazos.aPartir = c.apartir;
  prazos.meses = c.diaMes == QLatin1String("M");
  for (int p : c.prazos) prazos.lista << RegrasPagamento::Prazo{p, QString()};
  RegrasPagamento::OpcoesPlano opcoes;
  if (dataEntrega && dataEntrega->isValid()) opcoes.entrega = dataEntrega;
  // The sale windows' plan over this window's three columns, numbered " 1", " 2"...
  xarray::XArray quatro;
  RegrasPagamento::PlanoCondicao(quatro, total, 0, prazos, dataPedido, xarray::XArray(), opcoes);
  plano.ReDim(1, 0, 0, kColunasParcelas);
  for (int i = 1; i <= quatro.UpperBound(1); ++i) {
    const int l = plano.AppendRow();
    plano(l, 0) = pedNumero(i);
    plano(l, 1) = quatro(i, 1);
    plano(l, 2) = quatro(i, 2);
  }
}

// ---- Search

bool ExisteChavePesquisa(const ChavesPesquisa& k) {
  const bool numero = vb::Val(k.numero) > 0;
  const bool cliente = !k.docto.trimmed().isEmpty();
  const bool data = k.data && k.data->isValid();
  const bool auxiliar = vb::Val(k.auxiliar) > 0;
  const bool romaneio = vb::Val(k.romEnt) != 0;
  const bool nf = !k.nf.trimmed().isEmpty() && k.nf != QLatin1String("0_____");
  return numero || cliente || data || auxiliar || romaneio || nf;
}

Consulta SqlPesquisa(const ChavesPesquisa& k, int empresa, int estab) {
  Consulta c;
  c.sql = "select a.*, iif(b.cf_docto <> ?, b.cf_nome, a.ped_cliente) as cf_nome from" +
          FuncoesDiv::NomeTabela("pedidos") + "a left join" + FuncoesDiv::NomeTabela("clifor") +
          "b on b.cf_docto = a.cf_docto where a.emp_codigo = ? and a.est_codigo = ?";
  c.valores = {vendas::kConsumidor, empresa, estab};
  if (ExisteChavePesquisa(k)) {
    if (vb::Val(k.numero) > 0) {
      c.sql += " and a.ped_numero = ?";
      c.valores << qint64(vb::Val(k.numero));
    }
    if (!k.complemento.isEmpty()) {
      c.sql += " and a.ped_compl = ?";
      c.valores << k.complemento;
    }
    if (!k.docto.trimmed().isEmpty()) {
      c.sql += " and a.cf_docto = ?";
      c.valores << k.docto;
    }
    if (k.data && k.data->isValid()) {
      // The whole day, whatever time a writer stored with it.
      c.sql += " and a.ped_data >= ? and a.ped_data < ?";
      c.valores << *k.data << k.data->addDays(1);
    }
    if (vb::Val(k.auxiliar) > 0) {
      c.sql += " and a.ped_auxiliar = ?";
      c.valores << k.auxiliar.trimmed();
    }
    if (vb::Val(k.romEnt) != 0) {
      c.sql += " and a.ped_rom_ent = ?";
      c.valores << qint64(vb::Val(k.romEnt));
    }
    if (!k.nf.trimmed().isEmpty() && k.nf != QLatin1String("0_____")) {
      c.sql += " and a.ped_nf = ?";
      c.valores << qint64(vb::Val(k.nf));
    }
  }
  c.sql += " order by a.ped_compl, a.ped_numero";
  return c;
}

// ---- Recording

QVector<vendas::Parcela> ParcelasDoPlano(const xarray::XArray& parcelas) {
  QVector<vendas::Parcela> r;
  for (int i = 1; i <= parcelas.UpperBound(1); ++i) {
    vendas::Parcela p;
    p.numero = int(vb::Val(parcelas(i, 0).toString()));
    p.vencto = QDate::fromString(parcelas(i, 1).toString().trimmed(), kPedData);
    p.valor = Num(parcelas(i, 2));
    r << p;
  }
  return r;
}

vendas::VendaDocumento MontaDocumento(const CabecalhoPedido& c, const xarray::XArray& itens,
                                      const xarray::XArray& parcelas, bool gravaParcelas) {
  using vendas::ColunaCabecalho;
  vendas::VendaDocumento d;
  d.chave = c.chave;
  d.chave.ped_compl = c.chave.ped_compl.toUpper();
  d.chamador = vendas::Chamador::Pedido;
  d.dataVenda = c.data;
  d.login = c.login;
  d.cf_docto = c.docto.trimmed().isEmpty() ? vendas::kConsumidor : c.docto;
  d.ped_tipo = c.no_tipo == 0 ? QStringLiteral("E") : QStringLiteral("S");
  d.no_tipo = c.no_tipo;
  d.tab_codigo = c.tab_codigo;
  d.total = c.total;

  const vendas::Natureza nat = vendas::NaturezaDoTexto(c.natureza);
  d.cabecalho = vendas::ColunasComprador(c.docto, c.comprador);
  const qint64 rom = qint64(vb::Val(c.romEnt));
  d.cabecalho += QVector<ColunaCabecalho>{
      {QStringLiteral("cpr_num"), c.cpr_num},
      {QStringLiteral("ped_formapagto"), c.formaPagto},
      {QStringLiteral("ped_data"), c.data},
      {QStringLiteral("ped_previsao"), c.previsao && c.previsao->isValid() ? QVariant(*c.previsao) : QVariant()},
      {QStringLiteral("ped_natoper"), nat.codigo},
      {QStringLiteral("ped_nocomp"), nat.complemento},
      {QStringLiteral("ped_subtotal"), QVariant::fromValue(c.subtotal)},
      {QStringLiteral("ped_difer"), QVariant::fromValue(c.ajuste)},
      {QStringLiteral("ped_auxiliar"), pedNuloSeVazio(c.auxiliar)},
      {QStringLiteral("ped_status"), c.status == 0 ? 0 : 1},
      {QStringLiteral("tab_codigo"), c.tab_codigo},
      {QStringLiteral("login_id"), c.login},
      {QStringLiteral("ped_obs"), pedNuloSeVazio(c.obs)},
      {QStringLiteral("ped_rom_ent"), rom != 0 ? QVariant(rom) : QVariant()},
      {QStringLiteral("dat_alteracao"), c.hoje},
  };
  if (c.col_codigo.isValid() && !c.col_codigo.isNull())
    d.cabecalho.push_back({QStringLiteral("col_codigo"), c.col_codigo});

  for (int i = 1; i <= itens.UpperBound(1); ++i) {
    vendas::LinhaProduto l;
    l.prod_codigo = itens(i, 1).toString().toUpper();
    l.item_descr = itens(i, 2).toString();
    l.item_vlunit = Num(itens(i, 3));
    l.item_qtde = Num(itens(i, 4));
    l.item_peso = Num(itens(i, 5));
    l.item_subtotal = Num(itens(i, 6));
    l.item_difer = Num(itens(i, 7));
    l.item_total = Num(itens(i, 8));
    l.item_base = Num(itens(i, 9));
    l.item_aicms = Num(itens(i, 10)).toDouble();
    l.item_vicms = Num(itens(i, 11));
    l.item_aipi = Num(itens(i, 12)).toDouble();
    l.item_vipi = Num(itens(i, 13));
    l.item_aiss = Num(itens(i, 14)).toDouble();
    l.item_viss = Num(itens(i, 15));
    l.item_bruto = Num(itens(i, 16));
    l.item_unidade = itens(i, 17).toString();
    l.item_comissao = Num(itens(i, 18)).toDouble();
    l.item_clasfisc = pedNuloSeVazio(itens(i, 19).toString());
    l.item_sittrib = pedNuloSeVazio(itens(i, 20).toString());
    l.item_redicms = Num(itens(i, 21)).toDouble();
    l.imp_ecf = pedNuloSeVazio(itens(i, 22).toString());
    const QString col = itens(i, 23).toString().trimmed();
    l.col_codigo = col.isEmpty() ? QVariant() : QVariant(qint64(vb::Val(col)));
    d.produtos << l;
  }
  d.pagamento.geraReceber = gravaParcelas;
  d.pagamento.cpr_num = c.cpr_num;
  d.pagamento.col_codigo = c.col_codigo;
  d.pagamento.parcelas = ParcelasDoPlano(parcelas);
  return d;
}

vendas::ResultadoGravacao Setrecord(db::Connection& cn, vendas::VendaDocumento& doc, bool alteracao,
                                    const QString& versao,
                                    const std::function<void(db::Connection&, vendas::VendaDocumento&)>& plano) {
  vendas::PerfilVenda perfil = vendas::PerfilVenda::Pedido();
  if (alteracao) perfil.textoFalha = QStringLiteral("Não foi possível alterar o pedido.");
  vendas::GanchosVenda g;
  g.numeroPedido = [alteracao, versao](db::Connection& c, vendas::VendaDocumento& d, QString& texto) {
    // Under the row's lock, as the slip confirming the order and the status changes take it.
    if (alteracao) vendas::TravaPedido(c, d.chave);
    const QString agora = VersaoPedido(c, d.chave);
    if (alteracao) {
      if (agora.isEmpty()) {
        texto = QStringLiteral("Não existe um pedido com esse número e complemento!");
        return false;
      }
      if (agora != versao) {
        texto = vendas::kPedidoAlteradoPorOutro;
        return false;
      }
      return true;
    }
    if (!agora.isEmpty()) {
      texto = QStringLiteral("Já existe um pedido com esse número e complemento!");
      return false;
    }
    return true;
  };
  g.antesDasParcelas = plano;
  vendas::TransacaoVenda t(cn, perfil, g);
  return t.executa(doc);
}

}  // namespace RegrasPedido
