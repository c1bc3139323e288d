#include "masterdata/cadastro/acrListaCadastro.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <memory>

acrListaCadastro::acrListaCadastro(const Cadastro::DesenhoLista& d)
    : RelatorioPadrao(d.titulo, d.nome + QStringLiteral(".rdf"), d.largura), desenho_(d) {
  setCaption(d.legenda);
  setDocumentName(d.nome + QStringLiteral(".rdf"));
  const double w = largura();
  const bool grupo = d.forma == Cadastro::DesenhoLista::Forma::Grupo;

  report::Section* titulos = &PageHeader();
  double topo = TopoColunas;
  if (grupo) {
    const report::Group g = addGroup(QStringLiteral("grphdrPrincipal"), QStringLiteral("grpftrPrincipal"));
    titulos = g.header;
    titulos->setHeight(330);
    g.footer->setHeight(0);
    topo = 30;
  } else {
    PageHeader().setHeight(1410);
  }
  const double corpo = grupo ? 30 : 0;
  Detail().setHeight(grupo ? 270 : 210);
  int n = 0;
  for (const Cadastro::ColunaLista& c : d.colunas) {
    ++n;
    report::Label& l = titulos->addLabel(QStringLiteral("Label%1").arg(37 + n), c.esquerda, topo, c.largura, 225, c.titulo);
    l.setFont({"Arial", 8.5, true});
    // Field8 is the page header's (the page number).
    const int numero = n + 1 < 8 ? n + 1 : n + 2;
    report::TextBox& t = Detail().addTextBox(QStringLiteral("Field%1").arg(numero), c.esquerda, corpo, c.largura, 225, c.campo);
    t.setFontSize(8);
    if (c.direita) {
      l.setAlignment(report::Align::Right);
      t.setAlignment(report::Align::Right);
    }
  }
  const double regua = grupo ? 300 : topo + 223;
  titulos->addLine(QStringLiteral("Line5"), 142, regua, w - 145, regua);
}

acrListaCadastro& acrListaCadastro::instancia(const Cadastro::DesenhoLista& d) {
  static QHash<QString, std::shared_ptr<acrListaCadastro>> desenhos;
  std::shared_ptr<acrListaCadastro>& p = desenhos[d.nome];
  if (!p) p = std::make_shared<acrListaCadastro>(d);
  return *p;
}

void acrListaCadastro::ActiveReport_DataInitialize() {
  for (const Cadastro::ColunaLista& c : desenho_.colunas) fields().add(c.campo);
}

void acrListaCadastro::ActiveReport_ReportStart() {
  InicioPadrao();
  LeEmpresa();
}

void acrListaCadastro::ActiveReport_FetchData(bool& eof) {
  if (!rs_ || !rs_->isOpen() || rs_->Eof()) {
    eof = true;
    return;
  }
  for (const Cadastro::ColunaLista& c : desenho_.colunas) {
    const QVariant v = c.daLinha   ? c.daLinha(*rs_)
                       : c.formato ? c.formato(rs_->value(c.coluna))
                                   : rs_->value(c.coluna);
    field(c.campo) = c.comoTexto ? QVariant(FuncoesDiv::NuloTexto(v)) : v;
  }
  rs_->MoveNext();
  eof = false;
}
