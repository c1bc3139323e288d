#include "reports/products/DesenhoProdPeriodo.h"

#include "platform/report/Section.h"
#include "reports/products/CalculoProdutos.h"

#include <cstring>

using namespace relatorios;

DesenhoProdPeriodo::DesenhoProdPeriodo(const QString& titulo, const QString& caption, const QString& arquivo,
                                       bool classificacao, std::vector<ColunaPp> colunas, const char* campoDia)
    : DesenhoProdutos(titulo, caption, arquivo),
      classificacao_(classificacao),
      colunas_(std::move(colunas)),
      campoDia_(campoDia) {
  // GroupHeader2 opens once around the whole report; the levels nest inside it, outermost
  // first: the day or the department, then class, subclass and collection.
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(1, GroupHeader1, GroupFooter1);
  if (classificacao_) {
    Grupo(3, GroupHeader3, GroupFooter3);
    Grupo(4, GroupHeader4, GroupFooter4);
    Grupo(5, GroupHeader5, GroupFooter5);
  }
  GroupHeader2->setHeight(report::cm(1.1));
  Rotulo(*GroupHeader2, "lblTituloPeriodo", 0.1, 0.05, 1.5, QStringLiteral("Período:"), true);
  lblPeriodo = &Rotulo(*GroupHeader2, "lblPeriodo", 1.6, 0.05, 8.0, QString(), true);
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  int i = 0;
  for (const ColunaPp& c : colunas_) {
    const auto a = i++ < 2 ? report::Align::Left : report::Align::Right;
    Rotulo(*GroupHeader2, (QByteArray("lbl") + (c.campo + 3)).constData(), c.left, 0.55, c.width,
           QString::fromUtf8(c.rotulo), true, a);
    Caixa(d, c.campo, c.left, 0, c.width, a, c.campo);
  }
  Regua(*GroupHeader2, "LineColunas", 1.02, largura());

  if (!classificacao_) {
    niveis_.Adiciona(GroupHeader1);
    GroupHeader1->setHeight(report::cm(0.5));
    Rotulo(*GroupHeader1, "lblData", 0.1, 0.02, 1.2, QStringLiteral("Data:"), true);
    if (campoDia_)
      Caixa(*GroupHeader1, (QByteArray("txt") + (campoDia_ + 3)).constData(), 1.3, 0.02, 3.0, report::Align::Left,
            campoDia_)
          .setBold(true);
    return;
  }
  for (report::Section* s : {GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader5}) niveis_.Adiciona(s);
  const CabecalhoGrupo cabecalhos[] = {{GroupHeader1, "lblDepto", "Departamento:", "fldDepto", 0.1},
                                    {GroupHeader3, "lblClasse", "Classe:", "fldClasse", 0.5},
                                    {GroupHeader4, "lblSub", "Subclasse:", "fldSub", 0.9},
                                    {GroupHeader5, "lblCol", "Coleção:", "fldCol", 1.3}};
  // The boxes are named txt<level>, bound to fld<level>.
  for (const CabecalhoGrupo& c : cabecalhos)
    Cabecalho(c, 0.5, 0.02, 2.4, 12.0, (QByteArray("txt") + (c.campo + 3)).constData());
}

const DesenhoProdPeriodo::ColunaPp* DesenhoProdPeriodo::coluna(const char* campo) const {
  for (const ColunaPp& c : colunas_)
    if (std::strcmp(c.campo, campo) == 0) return &c;
  return nullptr;
}

report::TextBox& DesenhoProdPeriodo::SomaColuna(report::Section& s, const char* nome, const char* campo) {
  const ColunaPp* c = coluna(campo);
  report::TextBox& t = Caixa(s, nome, c ? c->left : 0, 0.05, c ? c->width : 2, report::Align::Right, campo);
  t.setSummary(report::SummaryType::Group);
  t.setOutputFormat(QStringLiteral("#,##0.00"));
  t.setBold(true);
  return t;
}

void DesenhoProdPeriodo::Totais(report::Section& s, const char* rotulo, const char* texto,
                                std::initializer_list<const char*> campos, const char* semFormato) {
  s.setHeight(report::cm(0.55));
  // The label stands right-aligned over the product's column.
  const ColunaPp& produto = colunas_.size() > 1 ? colunas_[1] : colunas_[0];
  Rotulo(s, rotulo, produto.left, 0.05, produto.width, QString::fromUtf8(texto), true, report::Align::Right);
  for (const char* campo : campos) {
    report::TextBox& t = SomaColuna(s, QByteArray(s.name().toLatin1() + "_" + campo).constData(), campo);
    if (semFormato && std::strcmp(campo, semFormato) == 0) t.setOutputFormat(QString());
  }
}

void DesenhoProdPeriodo::Inicio() {
  // Every run opens its first group, also when it repeats the last key of the run before.
  niveis_.Inicia();
  if (!InicioRelatorio(nullptr)) return;
  if (!janela_) return;
  MostraPeriodo(janela_);
  if (!classificacao_) {
    GroupHeader1->setVisible(janela_->Dia());
    GroupFooter1->setVisible(janela_->Dia());
    return;
  }
  MostraClassificacao(janela_, {GroupHeader1, GroupHeader3, GroupHeader4, GroupHeader5},
                      {GroupFooter1, GroupFooter3, GroupFooter4, GroupFooter5});
}

bool DesenhoProdPeriodo::Grupos() {
  const ProdutosVendidos::JanelaProdPeriodo* j = janela_;
  if (!j) return true;
  if (!classificacao_) {
    if (j->Dia()) {
      const QString dia = TextoData(Coluna("ped_emissao"));
      if (niveis_.Passo(0, dia)) {
        if (campoDia_) field(QString::fromLatin1(campoDia_)) = dia;
        toc().add(dia);
      }
    }
    return true;
  }
  return TitulosClassificacao(j, {{0, 1, 2, 3}, "colCodigo", LeituraClassificacao::Chave::Texto, false, true, true});
}

void DesenhoProdPeriodo::Linha() {
  field("fldCodigo") = Texto(Coluna("prod_codigo"));
  field("fldProduto") = Texto(Coluna("prod_descr"));
  field("fldQtde") = DuasCasas(Coluna("qtde"));
  field("fldPeso") = DuasCasas(Coluna("peso"));
  field("fldValor") = DuasCasas(Coluna("total"));
  field("fldTotal") =
      ProdutosVendidos::TextoPrecoMedio(Coluna("prod_calcpeso"), Coluna("total"), Coluna("peso"), Coluna("qtde"));
}
