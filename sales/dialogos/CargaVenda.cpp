#include "sales/dialogos/CargaVenda.h"

#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/Sessao.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QComboBox>

using namespace FuncoesDiv;

namespace CargaVenda {

QString SqlPedidosComCliente(const QString& p, const QString& c, const QString& colunas) {
  const bool oracle = strBanco == QLatin1String("Oracle");
  const QString nome = oracle ? QStringLiteral("decode(%1.cf_docto, '999.999.999-99', %1.ped_cliente, %2.cf_nome)").arg(p, c)
                              : QStringLiteral("iif(%1.cf_docto = '999.999.999-99', %1.ped_cliente, %2.cf_nome)").arg(p, c);
  return QStringLiteral("select ") + (colunas.isEmpty() ? p + QStringLiteral(".*") : colunas) + QStringLiteral(", ") + nome +
         QStringLiteral(" as cf_nome from ") +
         NomeTabela("pedidos") + QStringLiteral(" ") + p +
         (oracle ? QStringLiteral(", ") + NomeTabela("clifor") + QStringLiteral(" %2 where %1.cf_docto = %2.cf_docto(+) and").arg(p, c)
                 : QStringLiteral(" left join ") + NomeTabela("clifor") +
                       QStringLiteral(" %2 on %1.cf_docto = %2.cf_docto where").arg(p, c)) +
         QStringLiteral(" %1.emp_codigo = ? and %1.est_codigo = ?").arg(p);
}

bool Lista(db::Recordset& rs, const QString& sql, const QVariantList& valores) {
  strSql = sql;
  return abretabela(rs, strSql, cnnBanco, 1, valores);
}

void PreencheCombo(QComboBox* c, db::Recordset& rs, const std::function<QString()>& texto,
                   const std::function<QVariant()>& codigo) {
  c->clear();
  for (; !rs.Eof(); rs.MoveNext()) c->addItem(texto(), codigo());
}

namespace {

QString cargaOrdem(const QString& ordem) { return ordem.isEmpty() ? QString() : QStringLiteral(" order by ") + ordem; }

}  // namespace

Obrigatoria Vendedores(const QString& ordem) {
  return {QStringLiteral("Preenchendo vendedores..."),
          QStringLiteral("select col_codigo, col_nome from ") + NomeTabela("colaboradores") +
              QStringLiteral(" where emp_codigo = ? and col_status in ('V') and col_desabilitado = 'N'") + cargaOrdem(ordem),
          {intEmpresa},
          QStringLiteral("Não há nenhum vendedor cadastrado para essa empresa!")};
}

Obrigatoria Condicoes(const QString& ordem) {
  return {QStringLiteral("Preenchendo condições de pagamento..."),
          QStringLiteral("select cpr_num, cpr_descricao from ") + NomeTabela("cond_pagto") +
              QStringLiteral(" where emp_codigo = ? and cpr_desabilitado = 'N'") + cargaOrdem(ordem),
          {intEmpresa},
          QStringLiteral("Não há nenhuma condição de pagamento cadastrada para essa empresa!")};
}

Obrigatoria Tabelas(const QString& ordem) {
  return {QStringLiteral("Preenchendo tabelas de preço..."),
          QStringLiteral("select tab_codigo, tab_descr from ") + NomeTabela("tab_precos") +
              QStringLiteral(" where emp_codigo = ? and tab_desabilitado = 'N'") + cargaOrdem(ordem),
          {intEmpresa},
          QStringLiteral("Não há nenhuma tabela de preços cadastrada para essa empresa!")};
}

bool LeObrigatoria(db::Recordset& rs, const Obrigatoria& o, const std::function<void(const QString&)>& recusa) {
  MensagemStatus(o.status);
  if (!Lista(rs, o.sql, o.valores)) return false;
  if (!rs.Eof()) return true;
  recusa(o.recusa);
  return false;
}

// ---- Line builder

namespace {

// The rows of one read of the builder (taken from the reads made ahead when they hold it).
QVector<QVariantList> cargaVendaLe(const db::Connection::Leitura& leitura) {
  strSql = leitura.first;
  QVector<QVector<QVariantList>> linhas;
  if (!abreLeituras(cnnBanco, {leitura}, linhas)) throw vb::Error(vb::ErrDatabase, QString());  // reported
  return linhas.value(0);
}

// A stored number as the loads read it: Null, empty and unreadable are 0.
vb::Currency cargaVendaNum(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() == qMetaTypeId<vb::Currency>()) return v.value<vb::Currency>();
  if (v.typeId() == QMetaType::QString) return vb::Currency::tryParse(v.toString().trimmed()).value_or(vb::Currency());
  try {
    return vb::CCur(v);
  } catch (...) {
    return {};
  }
}

}  // namespace

db::Connection::Leitura LeituraProduto(const QString& codigo) {
  return {QStringLiteral("select prod_tipo, prod_descr from ") + NomeTabela("produtos") +
              QStringLiteral(" where prod_codigo = ?"),
          {codigo.toUpper()}};
}

std::optional<Produto> LeProduto(const QString& codigo) {
  const QVector<QVariantList> r = cargaVendaLe(LeituraProduto(codigo));
  if (r.isEmpty()) return std::nullopt;
  return Produto{NuloTexto(r[0].value(0)), NuloTexto(r[0].value(1))};
}

db::Connection::Leitura LeituraDetalhe(const QString& codigo) {
  return {QStringLiteral("select p.prod_unidade, p.prod_pesoliq, p.prod_pesobruto, p.prod_calcpeso, p.prod_tipo, "
                         "d.dep_codigo, d.prod_ecf from ") +
              NomeTabela("produtos_detalhe") + QStringLiteral(" d inner join ") + NomeTabela("produtos") +
              QStringLiteral(" p on p.prod_codigo = d.prod_codigo where d.emp_codigo = ? and d.est_codigo = ? and "
                             "d.prod_codigo = ?"),
          {intEmpresa, intEstab, codigo.toUpper()}};
}

Detalhe LeDetalhe(const QString& codigo) {
  const QVector<QVariantList> r = cargaVendaLe(LeituraDetalhe(codigo));
  Detalhe d;
  if (r.isEmpty()) return d;
  const QVariantList& l = r[0];
  d.achou = true;
  d.pesoLiq = cargaVendaNum(l.value(1));
  d.pesoBruto = cargaVendaNum(l.value(2));
  d.calcPeso = NuloNumero(l.value(3)) == 1;
  d.unidade = NuloTexto(l.value(0)).toLower();
  d.prodEcf = l.value(6);
  d.tipo = NuloTexto(l.value(4)).trimmed();
  d.departamento = NuloNumero(l.value(5));
  return d;
}

QString Totalizador(const QString& parametro, const Detalhe& d, bool aparaProduto) {
  if (!d.achou) return {};
  if (d.tipo == QLatin1String("S")) return ImpressoraFiscal::TotalizadorServico(d.prodEcf);
  if (parametro.trimmed() != QLatin1String("T99")) return parametro.trimmed();
  const QString proprio = NuloTexto(d.prodEcf);
  return aparaProduto ? proprio.trimmed() : proprio;
}

std::optional<db::Connection::Leitura> LeituraImposto(const QString& codigo, const QString& docto,
                                                      bool semClientePelaEmpresa) {
  const QString colunas = QStringLiteral(
      "select i.imp_icms, i.imp_redicms, i.imp_sittrib, i.imp_icms_2, i.imp_redicms_2, i.imp_sittrib2, i.imp_aipi, "
      "i.imp_vipi, i.imp_iss, i.imp_clasfiscal, ");
  if (!docto.isEmpty())
    return db::Connection::Leitura{
        colunas + QStringLiteral("c.cf_enquadra from ") + NomeTabela("impostos") + QStringLiteral(" i inner join ") +
            NomeTabela("clifor") +
            QStringLiteral(" c on i.imp_uf = c.cf_uf where i.emp_codigo = ? and i.est_codigo = ? and i.prod_codigo = ? and "
                           "c.cf_docto = ?"),
        {intEmpresa, intEstab, codigo, docto}};
  if (semClientePelaEmpresa)
    return db::Connection::Leitura{
        colunas + QStringLiteral("0 as cf_enquadra from ") + NomeTabela("impostos") + QStringLiteral(" i inner join ") +
            NomeTabela("empresa") +
            QStringLiteral(" e on i.imp_uf = e.emp_uf where i.emp_codigo = ? and i.est_codigo = ? and i.prod_codigo = ? and "
                           "e.emp_codigo = ?"),
        {intEmpresa, intEstab, codigo, intEmpresa}};
  return std::nullopt;
}

Imposto LeImposto(const QString& codigo, const QString& docto, bool semClientePelaEmpresa) {
  Imposto t;
  const auto leitura = LeituraImposto(codigo, docto, semClientePelaEmpresa);
  if (!leitura) return t;
  const QVector<QVariantList> r = cargaVendaLe(*leitura);
  if (r.isEmpty()) return t;
  const QVariantList& l = r[0];
  t.achou = true;
  const bool segunda = NuloNumero(l.value(10)) == 1;
  t.aliqIcms = cargaVendaNum(l.value(segunda ? 3 : 0));
  t.redIcms = cargaVendaNum(l.value(segunda ? 4 : 1));
  t.sitTrib = NuloTexto(l.value(segunda ? 5 : 2));
  t.aliqIpi = cargaVendaNum(l.value(6));
  t.valorIpi = cargaVendaNum(l.value(7));
  t.aliqIss = cargaVendaNum(l.value(8));
  t.clasFiscal = NuloTexto(l.value(9));
  return t;
}

db::Connection::Leitura LeituraPreco(const QString& codigo, int tabela) {
  return {QStringLiteral("select pre_valor from ") + NomeTabela("precos") +
              QStringLiteral(" where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?"),
          {intEmpresa, intEstab, codigo.toUpper(), tabela}};
}

void LeAdiante(FuncoesDiv::LeiturasProntas& prontas, const QVector<LinhaAdiante>& linhas, const QString& docto,
               bool semClientePelaEmpresa, const QVector<db::Connection::Leitura>& mais,
               const std::function<QVector<db::Connection::Leitura>(qsizetype i, int departamento)>& depois) {
  QVector<db::Connection::Leitura> primeiras = mais;
  for (const LinhaAdiante& l : linhas) {
    primeiras << LeituraProduto(l.codigo) << LeituraDetalhe(l.codigo);
    if (l.imposto)
      if (const auto imposto = LeituraImposto(l.codigo, docto, semClientePelaEmpresa)) primeiras << *imposto;
  }
  if (!prontas.le(cnnBanco, primeiras)) return;
  QVector<db::Connection::Leitura> segundas;
  try {
    for (qsizetype i = 0; i < linhas.size(); ++i)
      if (LeProduto(linhas[i].codigo)) segundas << depois(i, LeDetalhe(linhas[i].codigo).departamento);
  } catch (const vb::Error&) {
    return;
  }
  prontas.le(cnnBanco, segundas);
}

}  // namespace CargaVenda
