#include "common/relatorio/acrAlteracao.h"

#include "common/relatorio/xaLista.h"

using report::cm;

acrAlteracao::acrAlteracao(const xarray::XArray* lista)
    : RelatorioPadrao(QStringLiteral("Relação de alteração do sistema"), QStringLiteral("acrAlteracao.rdf")),
      lista_(lista) {
  setCaption(QStringLiteral("Relação de alterações do sistema"));
  setDocumentName(QStringLiteral("acrAlteracao.rdf"));
  const double w = largura();
  const double colModulo = cm(1.90), colTexto = cm(4.10);

  report::Section& ph = PageHeader();
  ph.setHeight(cm(2.55));
  auto coluna = [&](const char* nome, double x, const char* texto) {
    report::Label& l = ph.addLabel(nome, x, TopoColunas, cm(2.0), cm(0.40), QString::fromUtf8(texto));
    l.setFont({"Arial", 8.5, true});
  };
  coluna("lblVersao", 0, "Versão");
  coluna("lblModulo", colModulo, "Modulo");
  coluna("lblAlteracoes", colTexto, "Alterações");
  ph.addLine("Line5", 0, cm(2.48), w, cm(2.48));

  const report::Group g = addGroup("GroupHeader1", "GroupFooter1", "fldDatas");
  GroupHeader1 = g.header;
  GroupFooter1 = g.footer;
  GroupHeader1->setHeight(cm(0.55));
  report::Label& data = GroupHeader1->addLabel("lblData", 0, cm(0.10), cm(1.10), cm(0.40), "Data:");
  data.setFont({"Arial", 8.5, true});
  fldDatas = &GroupHeader1->addTextBox("fldDatas", cm(1.10), cm(0.10), cm(3.0), cm(0.40), "fldDatas");
  fldDatas->setFont({"Arial", 8.5, true});
  GroupHeader1->setGroupKeepTogether(report::GroupKeepTogether::FirstDetail);
  GroupFooter1->setHeight(cm(0.15));

  report::Section& d = Detail();
  d.setHeight(cm(0.42));
  fldVersao = &d.addTextBox("fldVersao", 0, 0, colModulo - cm(0.10), cm(0.40), "fldVersao");
  fldModulo = &d.addTextBox("fldModulo", colModulo, 0, colTexto - colModulo - cm(0.10), cm(0.40), "fldModulo");
  fldAlteracao = &d.addTextBox("fldAlteracao", colTexto, 0, w - colTexto, cm(0.40), "fldAlteracao");
  fldAlteracao->setCanGrow(true);
  for (report::TextBox* t : {fldVersao, fldModulo, fldAlteracao}) t->setFontSize(8);
  d.setKeepTogether(true);
}

acrAlteracao& acrAlteracao::instancia() {
  static acrAlteracao a;
  return a;
}

const xarray::XArray& acrAlteracao::lista() const { return lista_ ? *lista_ : xaLista; }

void acrAlteracao::ActiveReport_DataInitialize() {
  for (const char* nome : {"fldDatas", "fldVersao", "fldModulo", "fldAlteracao"}) fields().add(QString::fromLatin1(nome));
}

void acrAlteracao::ActiveReport_ReportStart() {
  InicioPadrao();
  LeEmpresa();
  ultimaLinha_ = lista().UpperBound(1);
  linhaAtual_ = 1;
}

void acrAlteracao::ActiveReport_FetchData(bool& eof) {
  if (linhaAtual_ > ultimaLinha_) {
    eof = true;
    return;
  }
  const xarray::XArray& l = lista();
  field("fldDatas") = l.Value(linhaAtual_, 0);
  field("fldVersao") = l.Value(linhaAtual_, 1);
  field("fldModulo") = l.Value(linhaAtual_, 2);
  field("fldAlteracao") = l.Value(linhaAtual_, 3);
  ++linhaAtual_;
  eof = false;
}
