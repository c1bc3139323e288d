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

void cargaVendaAbre(const QString& sql, const QVariantList& valores) {
  strSql = sql;
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, valores))
    throw vb::Error(vb::ErrDatabase, QString());  // reported by abretabela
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

std::optional<Produto> LeProduto(const QString& codigo) {
  cargaVendaAbre(QStringLiteral("select prod_tipo, prod_descr from ") + NomeTabela("produtos") +
                     QStringLiteral(" where prod_codigo = ?"),
                 {codigo.toUpper()});
  if (adoRSAux2.Eof()) return std::nullopt;
  return Produto{NuloTexto(adoRSAux2.value("prod_tipo")), NuloTexto(adoRSAux2.value("prod_descr"))};
}

Detalhe LeDetalhe(const QString& codigo) {
  cargaVendaAbre(QStringLiteral("select p.prod_unidade, p.prod_pesoliq, p.prod_pesobruto, p.prod_calcpeso, p.prod_tipo, d.dep_codigo, d.prod_ecf from ") +
                     NomeTabela("produtos_detalhe") + QStringLiteral(" d inner join ") + NomeTabela("produtos") +
                     QStringLiteral(" p on p.prod_codigo = d.prod_codigo where d.emp_codigo = ? and d.est_codigo = ? and "
                                    "d.prod_codigo = ?"),
                 {intEmpresa, intEstab, codigo.toUpper()});
  Detalhe d;
  if (adoRSAux2.Eof()) return d;
  d.achou = true;
  d.pesoLiq = cargaVendaNum(adoRSAux2.value("prod_pesoliq"));
  d.pesoBruto = cargaVendaNum(adoRSAux2.value("prod_pesobruto"));
  d.calcPeso = NuloNumero(adoRSAux2.value("prod_calcpeso")) == 1;
  d.unidade = NuloTexto(adoRSAux2.value("prod_unidade")).toLower();
  d.prodEcf = adoRSAux2.value("prod_ecf");
  d.tipo = NuloTexto(adoRSAux2.value("prod_tipo")).trimmed();
  d.departamento = NuloNumero(adoRSAux2.value("dep_codigo"));
  return d;
}

QString Totalizador(const QString& parametro, const Detalhe& d, bool aparaProduto) {
  if (!d.achou) return {};
  if (d.tipo == QLatin1String("S")) return ImpressoraFiscal::TotalizadorServico(d.prodEcf);
  if (parametro.trimmed() != QLatin1String("T99")) return parametro.trimmed();
  const QString proprio = NuloTexto(d.prodEcf);
  return aparaProduto ? proprio.trimmed() : proprio;
}

Imposto LeImposto(const QString& codigo, const QString& docto, bool semClientePelaEmpresa) {
  Imposto t;
  if (!docto.isEmpty()) {
    cargaVendaAbre(QStringLiteral("select i.*, c.cf_enquadra from ") + NomeTabela("impostos") +
                       QStringLiteral(" i inner join ") + NomeTabela("clifor") +
                       QStringLiteral(" c on i.imp_uf = c.cf_uf where i.emp_codigo = ? and i.est_codigo = ? and "
                                      "i.prod_codigo = ? and c.cf_docto = ?"),
                   {intEmpresa, intEstab, codigo, docto});
  } else if (semClientePelaEmpresa) {
    cargaVendaAbre(QStringLiteral("select i.*, 0 as cf_enquadra from ") + NomeTabela("impostos") +
                       QStringLiteral(" i inner join ") + NomeTabela("empresa") +
                       QStringLiteral(" e on i.imp_uf = e.emp_uf where i.emp_codigo = ? and i.est_codigo = ? and "
                                      "i.prod_codigo = ? and e.emp_codigo = ?"),
                   {intEmpresa, intEstab, codigo, intEmpresa});
  } else {
    return t;
  }
  if (adoRSAux2.Eof()) return t;
  t.achou = true;
  const bool segunda = NuloNumero(adoRSAux2.value("cf_enquadra")) == 1;
  t.aliqIcms = cargaVendaNum(adoRSAux2.value(segunda ? "imp_icms_2" : "imp_icms"));
  t.redIcms = cargaVendaNum(adoRSAux2.value(segunda ? "imp_redicms_2" : "imp_redicms"));
  t.sitTrib = NuloTexto(adoRSAux2.value(segunda ? "imp_sittrib2" : "imp_sittrib"));
  t.aliqIpi = cargaVendaNum(adoRSAux2.value("imp_aipi"));
  t.valorIpi = cargaVendaNum(adoRSAux2.value("imp_vipi"));
  t.aliqIss = cargaVendaNum(adoRSAux2.value("imp_iss"));
  t.clasFiscal = NuloTexto(adoRSAux2.value("imp_clasfiscal"));
  return t;
}

}  // namespace CargaVenda
