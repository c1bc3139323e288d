#include "masterdata/RegrasExclusao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/RegraExclusao.h"

#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Raise.h"

#include <functional>

namespace {

using regras::Exclusao;
using regras::Filtro;
using regras::RegraExclusao;
using regras::Sonda;

// A code typed as text, for a numeric column: raises 13 when it is not a number.
QVariant num(const QString& s) {
  bool ok = false;
  const qlonglong n = s.trimmed().toLongLong(&ok);
  if (ok) return n;
  return vb::CDbl(s);
}

using Condicao = QList<QPair<QString, QVariant>>;

Filtro F(const QString& tabela, const Condicao& c) {
  Filtro f{tabela, {}, {}};
  for (const auto& [coluna, valor] : c) {
    f.colunas << coluna;
    f.valores << valor;
  }
  return f;
}

struct Falha {
  const char* local;
  const char* linha1;
  const char* linha2;
  QString titulo;
};

// Thrown while filling a rule whose lookup could not be opened (abretabela told the user).
struct NaoAbriu {};

// Fills the rule (its arguments may raise) and runs it; a failure while filling it is
// reported as the rule's own failure.
bool roda(const Falha& f, const std::function<void(RegraExclusao&)>& monta) {
  RegraExclusao r;
  r.localErro = QString::fromUtf8(f.local);
  r.linhasErro = {QString::fromUtf8(f.linha1), QString::fromUtf8(f.linha2)};
  r.tituloErro = f.titulo;
  try {
    monta(r);
  } catch (const NaoAbriu&) {
    FuncoesDiv::MensagemStatus(QString());
    return false;
  } catch (const std::exception& e) {
    ui::screen().setMousePointer(ui::vbHourglass);
    vb::Err().Set(e);
    regras::MostraFalha(r);
    return false;
  }
  return regras::Executa(r);
}

// A dependant compared with the company and one code: table, code column, status, refusal.
struct Dep {
  const char* tabela;
  const char* coluna;
  const char* status;
  const char* recusa;
};

QVector<Sonda> sondas(const Condicao& fixas, const QVariant& codigo, const QList<Dep>& deps) {
  QVector<Sonda> v;
  for (const Dep& d : deps) {
    Condicao c = fixas;
    if (d.coluna) c << qMakePair(QString::fromUtf8(d.coluna), codigo);
    v << Sonda{QString::fromUtf8(d.status ? d.status : ""), F(QString::fromUtf8(d.tabela), c),
               QString::fromUtf8(d.recusa)};
  }
  return v;
}

}  // namespace

// ---- product registers

namespace Regras_Estoque {

namespace {

// A register of the company keyed by one numeric code.
bool daEmpresa(const QString& emp, const QString& codigo, const char* tabela, const char* coluna,
               const QList<Dep>& deps, const char* status, const Falha& falha) {
  return roda(falha, [&](RegraExclusao& r) {
    const QVariant e = num(emp), c = num(codigo);
    r.sondas = sondas({{"emp_codigo", e}}, c, deps);
    r.exclusoes = {{QString::fromUtf8(status), F(tabela, {{"emp_codigo", e}, {coluna, c}})}};
  });
}

QString titulo(const char* tabela) { return QStringLiteral("Exclusão Tabela ") + QString::fromUtf8(tabela); }

}  // namespace

bool rgr_excl_dep(const QString& emp, const QString& dep) {
  return daEmpresa(
      emp, dep, "departamentos", "dep_codigo",
      {{"produtos_detalhe", "dep_codigo", "Verificando existência de produtos nesse departamento...",
        "Existe(m) produto(s) cadastrado(s) nesse departamento! Exclusão não permitida!"},
       {"comissoes", "dep_codigo", "Verificando existência de comissões com esse departamento...",
        "Existe(m) comissão(ões) cadastrada(s) nesse departamento! Exclusão não permitida!"}},
      "Excluindo departamento...",
      {"Regras_bancos.rgr_excl_dep", "Não foi possível excluir o departamento,", "verifique tabela de departamentos.",
       titulo("departamentos")});
}

bool rgr_excl_clas(const QString& emp, const QString& clas) {
  return daEmpresa(emp, clas, "classes", "clas_codigo",
                   {{"produtos_detalhe", "clas_codigo", "Verificando existência de produtos nessa classe...",
                     "Existe(m) produto(s) cadastrado(s) nessa classe! Exclusão não permitida!"}},
                   "Excluindo classe...",
                   {"Regras_bancos.rgr_excl_clas", "Não foi possível excluir a classe,", "verifique tabela de classes.",
                    titulo("classes")});
}

bool rgr_excl_sub(const QString& emp, const QString& sub) {
  return daEmpresa(emp, sub, "subclasses", "sub_codigo",
                   {{"produtos_detalhe", "sub_codigo", "Verificando existência de produtos nessa subclasse...",
                     "Existe(m) produto(s) cadastrado(s) nessa subclasse! Exclusão não permitida!"}},
                   "Excluindo subclasse...",
                   {"Regras_bancos.rgr_excl_sub", "Não foi possível excluir a subclasse,",
                    "verifique tabela de subclasses.", titulo("subclasses")});
}

bool rgr_excl_Col(const QString& emp, const QString& col) {
  return daEmpresa(emp, col, "colecao", "col_codigo",
                   {{"produtos_detalhe", "col_codigo", "Verificando existência de produtos nesta coleção...",
                     "Existe(m) produto(s) cadastrado(s) nesta coleção! Exclusão não permitida!"}},
                   "Excluindo registro...",
                   {"Regras_bancos.rgr_excl_Col", "Não foi possível excluir a Coleção,", "verifique tabela de Coleção.",
                    titulo("Coleção")});
}

bool rgr_excl_tab(const QString& emp, const QString& tab) {
  return roda({"Regras_bancos.rgr_excl_tab", "Não foi possível excluir a tabela,", "verifique tabela de tabelas.",
               titulo("tab_precos")},
              [&](RegraExclusao& r) {
                const QVariant e = num(emp), t = num(tab);
                const Condicao chave{{"emp_codigo", e}, {"tab_codigo", t}};
                r.sondas = sondas({{"emp_codigo", e}}, t,
                                  {{"comissoes", "tab_codigo", "Verificando existência de comissões...",
                                    "Existe(m) comissão(ões) cadastrada(s) nessa tabela! Exclusão não permitida!"},
                                   {"pedidos", "tab_codigo", "Verificando existência de pedidos...",
                                    "Existe(m) pedidos para essa tabela! Exclusão não permitida!"}});
                r.pergunta = regras::Pergunta{
                    "Verificando existência de preços...", F("precos", chave),
                    "Existe(m) preço(s) cadastrado(s) nessa tabela! Exclui a tabela e todos os seus preços?", "292"};
                r.exclusoes = {{"Excluindo preços...", F("precos", chave)},
                               {"Excluindo tabela...", F("tab_precos", chave)}};
                r.transacao = regras::Transacao::Exclusoes;
              });
}

bool rgr_excl_prod(const QString& prod) {
  return roda({"Regras_bancos.rgr_excl_prod", "Não foi possível excluir o produto,", "verifique tabela de produtos.",
               titulo("produtos")},
              [&](RegraExclusao& r) {
                const QString codigo = prod.toUpper();
                if (codigo.trimmed().isEmpty()) vb::Raise(vb::ErrInvalidUseOfNull);
                const char* composicao = "Verificando a existência de composição de produtos...";
                r.sondas = sondas(
                    {}, codigo,
                    {{"entrada_itens", "prod_codigo", "Verificando a existência de entradas...",
                      "Existe(m) entrada(s) contendo esse produto! Exclusão não permitida!"},
                     {"pedidos_itens", "prod_codigo", "Verificando a existência de pedidos...",
                      "Existe(m) pedidos contendo esse produto! Exclusão não permitida!"},
                     {"nf_diversas_itens", "prod_codigo", "Verificando a existência de notas fiscais...",
                      "Existe(m) notas fiscais contendo esse produto! Exclusão não permitida!"},
                     {"precos", "prod_codigo", "Verificando a existência de preços...",
                      "Existe(m) cadastro(s) de preços para esse produto! Exclusão não permitida!"},
                     {"impostos", "prod_codigo", "Verificando a existência de impostos...",
                      "Existe(m) imposto(s) cadastrado(s) para esse produto! Exclusão não permitida!"},
                     {"produtos_compostos", "prod_codigo", composicao,
                      "Esse produto é um produto composto! Exclusão não permitida!"},
                     {"produtos_compostos", "pc_codigo", composicao,
                      "Esse produto faz parte de um produto composto! Exclusão não permitida!"}});
                const Condicao p{{"prod_codigo", codigo}};
                r.pergunta = regras::Pergunta{
                    "Verificando existência de certificaçãoes para esse produtos...", F("cert_detalhe", p),
                    "Existe(m) certificação(ões) para esse produto! Deseja realmente excluir o produto?", "36"};
                // Its details in every company go with it; the certification, supplier-code,
                // offer, stock-document and continuous-use rows stay.
                r.exclusoes = {{"Excluindo detalhes produtos...", F("produtos_detalhe", p)},
                               {"Excluindo produto...", F("produtos", p)}};
                r.transacao = regras::Transacao::Exclusoes;
              });
}

bool rgr_excl_pre(const QString& emp, const QString& est, const QString& prod, const QString& tab) {
  return roda({"Regras_bancos.rgr_excl_pre", "Não foi possível excluir o preço,", "verifique tabela de preços.",
               titulo("precos")},
              [&](RegraExclusao& r) {
                r.exclusoes = {{"Excluindo preço...", F("precos", {{"emp_codigo", num(emp)},
                                                                   {"est_codigo", num(est)},
                                                                   {"prod_codigo", prod},
                                                                   {"tab_codigo", num(tab)}})}};
              });
}

}  // namespace Regras_Estoque

// ---- company, fiscal, financial and party registers

namespace Regras_Cadastro {

namespace {

// One numeric code of the company: probes by company and a column, one delete.
bool daEmpresa(const QVariant& emp, const QVariant& codigo, const QString& tituloRecusa, const QList<Dep>& deps,
               const char* status, const char* tabela, const char* coluna, RegraExclusao& r) {
  r.tituloRecusa = tituloRecusa;
  r.sondas = sondas({{"emp_codigo", emp}}, codigo, deps);
  r.exclusoes = {{QString::fromUtf8(status), F(tabela, {{"emp_codigo", emp}, {coluna, codigo}})}};
  return true;
}

}  // namespace

bool rgr_excl_fabricantes(const QString& emp, const QString& fab) {
  return roda({"Regras_bancos.rgr_excl_fabricantes", "Não foi possível excluir o fabricantes,",
               "verifique tabela de fabricantes.", "Exclusão Tabela Fabricantes"},
              [&](RegraExclusao& r) {
                daEmpresa(num(emp), num(fab), "Exclusão",
                          {{"produtos_detalhe", "fab_codigo", "Verificando existência de fabricantes...",
                            "Existe(m) produto(s) cadastrado(s) com este fabricante! Exclusão não permitida!"}},
                          "Excluindo fabricantes...", "fabricantes", "fab_codigo", r);
              });
}

bool rgr_excl_especificacoes(const QString& emp, const QString& esp) {
  return roda({"Regras_bancos.rgr_excl_especificacoes", "Não foi possível excluir a especificação,",
               "verifique tabela de especificações.", "Exclusão Tabela Especificações"},
              [&](RegraExclusao& r) {
                const QVariant e = num(emp), c = num(esp);
                r.sondas = sondas({}, c,
                                  {{"produtos", "esp_codigo", "Verificando existência de especificações...",
                                    "Existe(m) produto(s) cadastrado(s) com esta especificação! Exclusão não permitida!"}});
                r.exclusoes = {{"Excluindo especificações...", F("especificacoes", {{"emp_codigo", e}, {"esp_codigo", c}})}};
              });
}

bool rgr_excl_prinAtivo(const QString& emp, const QString& pri) {
  return roda({"Regras_bancos.rgr_excl_prinAtivo", "Não foi possível excluir o princípio ativo,",
               "verifique tabela de princípio ativo.", "Exclusão Tabela princípio ativo"},
              [&](RegraExclusao& r) {
                const QVariant e = num(emp), c = num(pri);
                r.sondas = sondas({}, c,
                                  {{"produtos", "pri_codigo", "Verificando existência de princípio ativo...",
                                    "Existe(m) produto(s) cadastrado(s) com este princípio ativo! Exclusão não permitida!"}});
                r.exclusoes = {{"Excluindo princípio ativo...", F("principio_ativo", {{"emp_codigo", e}, {"pri_codigo", c}})}};
              });
}

bool rgr_excl_emp(const QString& cgc) {
  return roda({"regras_cadastro.rgr_excl_emp", "Não foi possível excluir a empresa,", "verifique tabela de empresas.",
               "Exclusão Tabela empresas"},
              [&](RegraExclusao& r) {
                using namespace FuncoesDiv;
                ui::screen().setMousePointer(ui::vbHourglass);
                strSql = "select emp_codigo from " + NomeTabela("empresa") + " where emp_cgc = ? order by emp_codigo";
                if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {cgc})) throw NaoAbriu{};
                if (adoRSAux.Eof())
                  vb::Raise(3021, QStringLiteral("O BOF ou o EOF é verdadeiro ou o registro atual foi excluído. "
                                                 "A operação solicitada requer um registro atual."));
                const QVariant e = vb::CLng(adoRSAux.value(0));
                const QList<Dep> deps = {
                    {"bancos", nullptr, "Verificando a existência de bancos...",
                     "Existe(m) banco(s) cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"caixas_status", nullptr, "Verificando a existência de caixas...",
                     "Existe(m) caixas(s) cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"ccusto", nullptr, "Verificando a existência de grupos de centros de custos...",
                     "Existe(m) centros de custos cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"cheques", nullptr, "Verificando a existência de cheques pré-datados...",
                     "Existe(m) cheque(s) pré-datado(s) para essa empresa! Exclusão não permitida!"},
                    {"clasfiscal", nullptr, "Verificando a existência de classificações fiscais...",
                     "Existe(m) classificação(ões) fiscal(is) cadastrada(s) para essa empresa! Exclusão não permitida!"},
                    {"classes", nullptr, "Verificando a existência de classes...",
                     "Existe(m) classe(s) cadastrada(s) para essa empresa! Exclusão não permitida!"},
                    {"colaboradores", nullptr, "Verificando a existência de colaboradores...",
                     "Existe(m) colaborado(res) cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"cond_pagto", nullptr, "Verificando a existência de condições de pagamento...",
                     "Existe(m) condição(ões) de pagamento cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"convenios", nullptr, "Verificando a existência de convênios...",
                     "Existe(m) convênio(s) cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"departamentos", nullptr, "Verificando a existência de departamentos...",
                     "Existe(m) departamento(s) cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"estabelecimentos", nullptr, "Verificando a existência de estabelecimentos...",
                     "Existe(m) estabelecimentos cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"motoristas", nullptr, "Verificando a existência de motoristas...",
                     "Existe(m) motorista(s)/transportadora(s) cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"mov_caixa", nullptr, "Verificando a existência de movimento no caixa...",
                     "Existe(m) movimento(s) de caixa cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"mov_finan", nullptr, "Verificando a existência de movimento financeiro...",
                     "Existe(m) movimento(s) financeiro cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"nat_operacao", nullptr, "Verificando a existência de naturezas de operação...",
                     "Existe(m) natureza(s) de operação cadastrada(s) para essa empresa! Exclusão não permitida!"},
                    {"pagar", nullptr, "Verificando a existência de contas a pagar...",
                     "Existe(m) título(s) a pagar cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"parbol", nullptr, "Verificando a existência de parâmentros para boleto...",
                     "Existe(m) parâmetro(s) de boleto cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"parcheque", nullptr, "Verificando a existência de parâmentros para cheque...",
                     "Existe(m) parâmetro(s) de cheque cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"plano_contas", nullptr, "Verificando a existência de contas contábeis...",
                     "Existe(m) conta(s) contábil(eis) cadastrada(s) para essa empresa! Exclusão não permitida!"},
                    {"receber", nullptr, "Verificando a existência de contas a receber...",
                     "Existe(m) título(s) a receber cadastrado(s) para essa empresa! Exclusão não permitida!"},
                    {"rotas", nullptr, "Verificando a existência de rotas...",
                     "Existe(m) rota(s) cadastrada(s) para essa empresa! Exclusão não permitida!"},
                    {"subclasses", nullptr, "Verificando a existência de subclasses...",
                     "Existe(m) subclasse(s) cadastrada(s) para essa empresa! Exclusão não permitida!"},
                    {"tab_precos", nullptr, "Verificando a existência de tabelas de preços...",
                     "Existe(m) tabela(s) de preços cadastrada(s) para essa empresa! Exclusão não permitida!"},
                    {"veiculos", nullptr, "Verificando a existência de veiculos...",
                     "Existe(m) veiculos(s) cadastrado(s) para essa empresa! Exclusão não permitida!"},
                };
                r.tituloRecusa = QStringLiteral("Exclusão de empresa");
                r.sondas = sondas({{"emp_codigo", e}}, {}, deps);
                // The company found, by its key: one row, even when another carries the CNPJ.
                r.exclusoes = {{"Excluindo empresa...", F("empresa", {{"emp_codigo", e}})}};
              });
}


bool rgr_excl_estab(const QString& est, const QString& emp) {
  return roda({"regras_cadastro.rgr_excl_estab", "Não foi possível excluir o Estabelecimento,",
               "verifique tabela de Estabelecimento.", "Exclusão Tabela de Estabelecimento"},
              [&](RegraExclusao& r) {
                const Condicao chave{{"est_codigo", num(est)}, {"emp_codigo", num(emp)}};
                const QList<Dep> deps = {
                    {"certificacoes", nullptr, "Verificando existência de certificações...",
                     "Existe(m) certificação(s) cadastrada(s) para esse estabelecimento! Exclusão não permitida!"},
                    {"classescompras", nullptr, "Verificando existência de classes de compras...",
                     "Existe(m) classe(s) de compras cadastrada(s) para esse estabelecimento! Exclusão não permitida!"},
                    {"clifor_fat", nullptr, "Verificando existência de dados para faturamento...",
                     "Existe(m) dado(s) para faturamento/compra cadastrada(s) para esse estabelecimento! Exclusão não "
                     "permitida!"},
                    {"entrada", nullptr, "Verificando existência de movimentação de entrada...",
                     "Existe(m) entrada(s) cadastradas para esse estabelecimento ! Exclusão não permitida!"},
                    {"feriados", nullptr, "Verificando existência de feriados...",
                     "Existe(m) feriado(s) cadastrado(s) para esse estabelecimento! Exclusão não permitida!"},
                    {"impostos", nullptr, "Verificando existência de impostos...",
                     "Existe(m) imposto(s) cadastrado(s) para esse estabelecimento! Exclusão não permitida!"},
                    {"nf_diversas", nullptr, "Verificando existência de Notas Fiscais...",
                     "Existe(m) nota(s) fiscal(s) cadastrada(s) para esse estabelecimento! Exclusão não permitida!"},
                    {"pedidos", nullptr, "Verificando existência de Pedidos...",
                     "Existe(m) pedido(s) cadastrado(s) para esse estabelecimento! Exclusão não permitida!"},
                    {"precos", nullptr, "Verificando existência de preços...",
                     "Existe(m) preco(s) de produtos cadastrado(s) para esse estabelecimento! Exclusão não permitida!"},
                    {"produtos_detalhe", nullptr, "Verificando existência de produtos...",
                     "Existe(m) produto(s) cadastrado(s) para esse estabelecimento! Exclusão não permitida!"},
                };
                r.tituloRecusa = QStringLiteral("Exclusão de Estabelecimento");
                r.sondas = sondas(chave, {}, deps);
                r.exclusoes = {{"Excluindo Estabelecimento...", F("estabelecimentos", chave)}};
              });
}

// ---- fiscal and financial registers

bool rgr_excl_pc(int emp, const QString& pc) {
  return roda({"regras_cadastro.rgr_excl_pc", "Não foi possível excluir o plano de contas,",
               "verifique tabela de plano de contas.", "Exclusão Tabela plano_contas"},
              [&](RegraExclusao& r) {
                const char* entradas = "Verificando existência de entradas...";
                const char* recusaEntrada = "Existe movimentação de entrada com essa conta contábil! Exclusão não permitida!";
                daEmpresa(emp, num(pc), "Exclusão de conta contábil",
                          {{"bancos", "pc_codigo", "Verificando existência de contas bancárias...",
                            "Existe(m) conta(s) bancária(s) com essa conta contábil! Exclusão não permitida!"},
                           {"entrada", "ent_ccontoutras", entradas, recusaEntrada},
                           {"entrada_itens", "pc_codigo", entradas, recusaEntrada},
                           {"mov_bancos_cc", "pc_codigo", "Verificando existência de movimentação bancária...",
                            "Existe movimentação bancária com essa conta contábil! Exclusão não permitida!"},
                           {"mov_caixa_cc", "pc_codigo", "Verificando existência de movimentação de caixa...",
                            "Existe movimentação de caixa com essa conta contábil! Exclusão não permitida!"},
                           {"pagar_ccusto", "pc_codigo", "Verificando existência no Contas a Pagar...",
                            "Existe(m) registros no Contas a Pagar para essa conta contábil! Exclusão não permitida!"},
                           {"receber_ccusto", "pc_codigo", "Verificando existência no Contas a Receber...",
                            "Existe(m) registros no Contas a Receber para essa conta contábil! Exclusão não permitida!"}},
                          "Excluindo plano de contas ...", "plano_contas", "pc_codigo", r);
              });
}

bool rgr_excl_cc(int emp, const QString& cc) {
  return roda({"regras_cadastro.rgr_excl_cc", "Não foi possível excluir o centro,", "verifique tabela de centros de custo.",
               "Exclusão Tabela Centros de Custos"},
              [&](RegraExclusao& r) {
                daEmpresa(emp, num(cc), "Exclusão de centro de custos",
                          {{"entrada_itens", "cc_codigo", "Verificando existência de entradas...",
                            "Existe movimentação de entrada com esse centro de custos! Exclusão não permitida!"},
                           {"mov_bancos_cc", "cc_num", "Verificando existência de movimentação bancária...",
                            "Existe movimentação bancária com esse centro de custos! Exclusão não permitida!"},
                           {"mov_caixa_cc", "cc_num", "Verificando existência de movimentação de caixa...",
                            "Existe movimentação de caixa com esse centro de custos! Exclusão não permitida!"},
                           {"pagar_ccusto", "cc_num", "Verificando existência no Contas a Pagar...",
                            "Existe(m) registros no Contas a Pagar para esse centro de custos! Exclusão não permitida!"},
                           {"receber_ccusto", "cc_num", "Verificando existência no Contas a Receber...",
                            "Existe(m) registros no Contas a Receber para esse centro de custos! Exclusão não permitida!"}},
                          "Excluindo centro de custo...", "ccusto", "cc_codigo", r);
              });
}

bool rgr_excl_odc(const QString& odc_num, const QString& odc_tipo) {
  return roda({"regras_cadastro.rgr_excl_odc", "Não foi possível excluir a operação,",
               "verifique tabela de operações de débito/crédito.", "Exclusão Tabela operacoes_dc"},
              [&](RegraExclusao& r) {
                const QVariant n = num(odc_num);
                r.tituloRecusa = QStringLiteral("Exclusão de Operação");
                r.sondas = sondas({}, n,
                                  {odc_tipo == QLatin1String("B")
                                       ? Dep{"mov_bancos", "odc_num", "Verificando existência de movimentação bancária...",
                                             "Existe movimentação bancária com essa operação! Exclusão não permitida!"}
                                       : Dep{"mov_caixa", "odc_num", "Verificando existência de movimentação de caixa...",
                                             "Existe movimentação de caixa com essa operação! Exclusão não permitida!"}});
                r.exclusoes = {{"Excluindo operação...", F("operacoes_dc", {{"odc_num", n}, {"odc_tipo", odc_tipo}})}};
              });
}

bool rgr_excl_cpr(int emp, const QString& cpr) {
  return roda({"regras_cadastro.rgr_excl_cpr", "Não foi possível excluir a condição,", "verifique tabela de condições.",
               "Exclusão Tabela cond_pagto"},
              [&](RegraExclusao& r) {
                const QVariant c = num(cpr);
                const char* fat = "Verificando existência de Dados para Faturamento...";
                const char* clientes = "Existe(m) cliente(s) com esta condição de pagamento! Exclusão não permitida!";
                daEmpresa(emp, c, "Exclusão de condição",
                          {{"clifor_fat", "cpr_num", fat, clientes},
                           {"clifor_fat", "cpr_numcompra", fat, clientes},
                           {"receber", "rec_condpag", "Verificando existência de Contas a Receber...",
                            "Existe(m) registros no Contas a Receber com essa condição de pagamento! Exclusão não "
                            "permitida!"},
                           {"pedidos", "cpr_num", "Verificando existência de pedidos...",
                            "Existe(m) Pedidos com essa condição de pagamento! Exclusão não permitida!"},
                           {"comissoes", "cpr_num", "Verificando existência de comissões...",
                            "Existe(m) comissões para essa condição de pagamento! Exclusão não permitida!"}},
                          "Excluindo condição...", "cond_pagto", "cpr_num", r);
                r.exclusoes.prepend({"Excluindo parcelamento...", F("cond_pagto_prazos", {{"emp_codigo", emp}, {"cpr_num", c}})});
                r.transacao = regras::Transacao::Exclusoes;
              });
}

bool rgr_excl_cf(const QString& emp, const QString& cf) {
  return roda({"regras_cadastro.rgr_excl_cf", "Não foi possível excluir a classificação,",
               "verifique tabela de classificações fiscais.", "Exclusão Tabela clasfiscal"},
              [&](RegraExclusao& r) {
                daEmpresa(num(emp), cf, "Exclusão",
                          {{"impostos", "imp_clasfiscal", "Verifcando existência de Impostos...",
                            "Existem Impostos cadastrados com essa classificação fiscal. Exclusão não permitida!"}},
                          "Excluindo classificação fiscal ...", "clasfiscal", "cf_codigo", r);
              });
}

bool rgr_excl_no(int emp, const QString& no, const QString& comp) {
  return roda({"regras_cadastro.rgr_excl_no", "Não foi possível excluir a natureza,",
               "verifique tabela de naturezas de operação.", "Exclusão Tabela nat_operacao"},
              [&](RegraExclusao& r) {
                auto dep = [&](const char* t, const char* cn, const char* cc, const char* st, const char* rc) {
                  return Sonda{QString::fromUtf8(st), F(t, {{"emp_codigo", emp}, {cn, no}, {cc, comp}}),
                               QString::fromUtf8(rc)};
                };
                r.sondas = {
                    dep("entrada", "no_codigo", "no_comp", "Verificando a existência de entradas...",
                        "Existe(m) entrada(s) com essa natureza de operação fiscal! Exclusão não permitida!"),
                    dep("entrada_itens", "no_codigo", "no_comp", "Verificando a existência de itens de entradas...",
                        "Existe(m) item(s) de entrada(s) com essa natureza de operação fiscal! Exclusão não permitida!"),
                    dep("nf_diversas", "nfd_natoper", "nfd_nocomp", "Verificando a existência de notas fiscais...",
                        "Existe(m) nota(s) fiscal(s) com essa natureza de operação fiscal! Exclusão não permitida!"),
                    dep("pedidos", "ped_natoper", "ped_nocomp", "Verificando a existência de pedidos...",
                        "Existe(m) pedidos dessa natureza de operação fiscal! Exclusão não permitida!"),
                };
                r.exclusoes = {{"Excluindo natureza de operação...",
                                F("nat_operacao", {{"no_codigo", no}, {"emp_codigo", emp}, {"no_comp", comp}})}};
              });
}

bool rgr_excl_tip(const QString& tip) {
  return roda({"regras_cadastro.rgr_excl_tip", "Não foi possível excluir o Tipo de Documento,",
               "verifique tabela de Tipo de Documento.", "Exclusão Tabela de Tipo de Documento"},
              [&](RegraExclusao& r) {
                const QVariant t = num(tip);
                r.tituloRecusa = QStringLiteral("Exclusão de Tipo de Documento");
                r.sondas = sondas({}, t,
                                  {{"entrada", "tip_codigo", "Verificando existência de movimentação de entrada...",
                                    "Esse Tipo de Documento está associado na Tabela de Entrada ! Exclusão não permitida!"},
                                   {"pagar", "tip_codigo", "Verificando existência de movimentação de títulos a pagar...",
                                    "Esse Tipo de Documento está associado na Tabela de Títulos a Pagar ! Exclusão não "
                                    "permitida!"}});
                r.exclusoes = {{"Excluindo Tipo de Documento...", F("tipo_docto", {{"tip_codigo", t}})}};
              });
}

bool rgr_excl_manut(const QString& man) {
  return roda({"regras_cadastro.rgr_excl_manut", "Não foi possível excluir o Tipo de Manutenção,",
               "verifique tabela de Tipo de Manutenção.", "Exclusão Tabela de Tipo de Manutenção"},
              [&](RegraExclusao& r) {
                r.tituloRecusa = QStringLiteral("Exclusão de Tipo de Manutenção");
                r.exclusoes = {{"Excluindo Tipo de Manutenção...", F("tipo_manutencao", {{"man_codigo", num(man)}})}};
              });
}

bool rgr_excl_especie(int esp) {
  return roda({"regras_cadastro.rgr_excl_especie", "Não foi possível excluir a Espécie,", "verifique tabela de Espécie",
               "Exclusão Tabela de Espécie"},
              [&](RegraExclusao& r) {
                r.tituloRecusa = QStringLiteral("Exclusão de Espécie");
                r.sondas = sondas({}, esp,
                                  {{"mov_caixa_esp", "esp_codigo", "Verificando existência de lançamentos para a espécie...",
                                    "Existem lançamentos para esta espécie! Exclusão não permitida!"}});
                r.exclusoes = {{"Excluindo Espécie...", F("especies", {{"esp_codigo", esp}})}};
              });
}

bool rgr_excl_pos(int emp, int est, int pos) {
  return roda({"regras_cadastro.rgr_excl_pos", "Não foi possível excluir o POS,", "verifique tabela de POS.",
               "Exclusão Tabela pos"},
              [&](RegraExclusao& r) {
                r.preparaRecusa = false;
                r.exclusoes = {{"Excluindo POS...",
                                F("pos", {{"pos_numero", pos}, {"emp_codigo", emp}, {"est_codigo", est}})}};
              });
}

// ---- party and agreement registers

bool rgr_excl_colab(const QString& emp, const QString& col, const QString& col_status) {
  Q_UNUSED(col_status);
  return roda({"regras_cadastro.rgr_excl_colab", "Não foi possível excluir o colaborador,",
               "verifique tabela de colaboradores.", "Exclusão Tabela colaboradores"},
              [&](RegraExclusao& r) {
                const char* fat =
                    "Existe(m) dados para faturamento cadastrados para esse colaborador! Exclusão não permitida!";
                daEmpresa(num(emp), num(col), "Exclusão de Colaborador",
                          {{"pagar", "pag_comprador", "Verificando existência no Contas a Pagar...",
                            "Existe(m) registros no Contas a Pagar para esse colaborador! Exclusão não permitida!"},
                           {"receber", "rec_vendedor", "Verificando existência no Contas a Receber...",
                            "Existe(m) registros no Contas a Receber para esse colaborador! Exclusão não permitida!"},
                           {"pedidos", "col_codigo", "Verificando pedidos...",
                            "Existe(m) pedidos com esse vendedor! Exclusão não permitida!"},
                           {"entrada", "pag_comprador", "Verificando entradas...",
                            "Existe(m) entradas com esse comprador! Exclusão não permitida!"},
                           {"comissoes", "col_codigo", "Verificando comissões...",
                            "Existe(m) comissões cadastradas para esse colaborador! Exclusão não permitida!"},
                           {"clifor_fat", "col_codigo", "Verificando clientes...", fat},
                           // No status of its own: the previous one stays.
                           {"clifor_fat", "com_codigo", nullptr, fat}},
                          "Excluindo colaborador ...", "colaboradores", "col_codigo", r);
              });
}

bool rgr_excl_com(const QString& emp, const QString& col, const QString& dep, const QString& tab, const QString& cpr) {
  return roda({"regras_cadastro.rgr_excl_com", "Não foi possível excluir a comissão,", "verifique tabela de comissões.",
               "Exclusão Tabela comissoes"},
              [&](RegraExclusao& r) {
                r.preparaRecusa = false;
                // The one row of the key; the classifiers are never Null in the table.
                r.exclusoes = {{"Excluindo comissão...",
                                F("comissoes", {{"emp_codigo", num(emp)}, {"col_codigo", num(col)},
                                                {"dep_codigo", num(dep)}, {"tab_codigo", num(tab)},
                                                {"cpr_num", num(cpr)}})}};
              });
}

bool rgr_excl_conv(const QString& emp, const QString& conv) {
  return roda({"regras_cadastro.rgr_excl_conv", "Não foi possível excluir o convênio,", "verifique tabela de convênios.",
               "Exclusão Tabela convenios"},
              [&](RegraExclusao& r) {
                daEmpresa(num(emp), conv, "Exclusão",
                          {{"clifor_fat", "conv_docto", "Verifcando uso em Dados para Faturamento...",
                            "Existem Clientes para esse convênio. Exclusão não permitida!"}},
                          "Excluindo convênio...", "convenios", "conv_docto", r);
              });
}

bool rgr_excl_gru(const QString& gru) {
  return roda({"regras_cadastro.rgr_excl_gru", "Não foi possível excluir o grupo,", "verifique tabela de grupos.",
               "Exclusão Tabela Grupos"},
              [&](RegraExclusao& r) {
                const QVariant g = num(gru);
                r.tituloRecusa = QStringLiteral("Exclusão de grupos");
                r.sondas = sondas({}, g,
                                  {{"clifor", "gru_codigo", "Verificando existência de participantes...",
                                    "Existem participantes com esse grupo! Exclusão não permitida!"}});
                r.exclusoes = {{"Excluindo grupo...", F("grupo", {{"gru_codigo", g}})}};
              });
}

bool rgr_excl_EmpConv(const QString& con) {
  return roda({"Regras_bancos.rgr_excl_EmpConv", "Não foi possível excluir a empresa,", "verifique tabela de conveniadas.",
               "Exclusão Tabela Conveniadas"},
              [&](RegraExclusao& r) {
                const QVariant c = num(con);
                r.sondas = sondas({}, c,
                                  {{"clifor", "con_codigo", "Verificando existência de empresa conveniada...",
                                    "Existe(m) cliente(s) cadastrado(s) com esta empresa! Exclusão não permitida!"}});
                r.exclusoes = {{"Excluindo empresa conveniada...", F("conveniadas", {{"con_codigo", c}})}};
              });
}

bool rgr_excl_medicos(const QString& med) {
  return roda({"Regras_bancos.rgr_excl_medicos", "Não foi possível excluir,", "verifique tabela de médicos.",
               "Exclusão Tabela Médicos"},
              [&](RegraExclusao& r) {
                r.exclusoes = {{"Excluindo medico...", F("medicos", {{"med_codigo", num(med)}})}};
              });
}

}  // namespace Regras_Cadastro
