#include "reports/products/DesenhoProdutos.h"

#include "platform/report/Section.h"

using namespace relatorios;
using Tipo = ProdutosVendidos::Classificacao;

void DesenhoProdutos::GruposComClassificacao() {
  Grupo(5, GroupHeader5, GroupFooter5);
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(4, GroupHeader4, GroupFooter4);
  Grupo(6, GroupHeader6, GroupFooter6);
  for (report::Section* s : {GroupHeader2, GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader6}) {
    const int n = niveis_.Adiciona(s);
    niveis_.Cascata(n, {n});
  }
}

void DesenhoProdutos::MostraPeriodo(const relatorios::JanelaPeriodo* j) {
  if (j) lblPeriodo->setCaption(j->PeriodoIni() + QStringLiteral(" à ") + j->PeriodoFin());
}

void DesenhoProdutos::MostraClassificacao(const ProdutosVendidos::JanelaClassificacao* j,
                                          const SecoesClassificacao& cabecalhos, const SecoesClassificacao& rodapes) {
  const bool k = j && j->Classificacao();
  const bool niveis[] = {k && j->Departamento(), k && j->Classe(), k && j->Subclasse(), k && j->Colecao()};
  for (size_t i = 0; i < 4; ++i)
    for (report::Section* s : {cabecalhos[i], rodapes[i]})
      if (s) s->setVisible(niveis[i]);
}

bool DesenhoProdutos::TitulosClassificacao(const ProdutosVendidos::JanelaClassificacao* j, const LeituraClassificacao& l) {
  if (!(j && j->Classificacao())) return true;
  struct Nivel {
    bool ativo;
    ProdutosVendidos::Classificacao c;
    const char *coluna, *campo, *nenhum;
  };
  const Nivel niveis[] = {{j->Departamento(), Tipo::Departamento, "dep_codigo", "fldDepto", "Nenhum"},
                          {j->Classe(), Tipo::Classe, "clas_codigo", "fldClasse", "Nenhuma"},
                          {j->Subclasse(), Tipo::Subclasse, "sub_codigo", "fldSub", "Nenhuma"},
                          {j->Colecao(), Tipo::Colecao, l.colunaColecao, "fldCol", "Nenhuma"}};
  for (size_t i = 0; i < 4; ++i) {
    const Nivel& n = niveis[i];
    if (!n.ativo) continue;
    const QVariant codigo = Coluna(n.coluna);
    const QString texto = Texto(codigo);
    const QVariant chave = l.chave == LeituraClassificacao::Chave::Codigo  ? ProdutosVendidos::ChaveCodigo(codigo)
                           : l.chave == LeituraClassificacao::Chave::Aparado ? QVariant(texto.trimmed())
                                                                             : QVariant(texto);
    if (!niveis_.Passo(l.niveis[i], chave)) continue;
    // No code (with the rule, for the subclass also 0) has no lookup.
    const QString aparado = texto.trimmed();
    const bool semCodigo =
        l.nenhum && (aparado.isEmpty() || (l.subclasseZero && n.c == Tipo::Subclasse && Valor(aparado) == 0));
    QString titulo;
    if (semCodigo)
      titulo = QString::fromLatin1(n.nenhum);
    else if (!niveis_.Titulo(n.c, codigo, titulo))
      return false;
    field(QString::fromLatin1(n.campo)) = titulo;
    if (l.sumario) toc().add(titulo);
  }
  return true;
}

void DesenhoProdutos::CaminhoNoSumario(const ProdutosVendidos::JanelaClassificacao* j) {
  if (!(j && j->Classificacao())) return;
  auto texto = [this](bool ativo, const char* campo) {
    return ativo ? field(QString::fromLatin1(campo)).value().toString() : QString();
  };
  toc().add(ProdutosVendidos::Caminho(texto(j->Departamento(), "fldDepto"), texto(j->Classe(), "fldClasse"),
                                      texto(j->Subclasse(), "fldSub")));
}

void DesenhoProdutos::IniciaParticipacao(const relatorios::JanelaPeriodo* j, bool soRelatorios) {
  produtos_.Limpa();
  base_ = {};
  if (!j) return;
  MostraPeriodo(j);
  base_.ini = j->PeriodoIni();
  base_.fin = j->PeriodoFin();
  base_.soRelatorios = soRelatorios;
}

bool DesenhoProdutos::LinhaParticipacao(double totalGrupo) {
  const QString produto = Texto(Coluna("prod_codigo"));
  const QVariant total = Coluna("total");
  field("fldProduto") = produto + QStringLiteral(" - ") + Texto(Coluna("prod_descr"));
  field("fldQtde") = DuasCasas(Coluna("qtde"));
  field("fldPeso") = DuasCasas(Coluna("peso"));
  field("fldValor") = DuasCasas(total);
  field("fldPrMedio") = ProdutosVendidos::TextoPrecoMedio(Coluna("prod_calcpeso"), total, Coluna("peso"), Coluna("qtde"),
                                                          QStringLiteral("0"));
  field("fldPercProd") = ProdutosVendidos::Percentual(Valor(total), totalGrupo);
  double totalProduto = 0;
  if (!produtos_.Total(base_, produto, totalProduto)) return false;
  field("fldPercTotal") = ProdutosVendidos::Percentual(Valor(total), totalProduto);
  return true;
}
