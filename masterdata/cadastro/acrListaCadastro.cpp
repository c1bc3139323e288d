#include "masterdata/cadastro/acrListaCadastro.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <memory>

using Cadastro::AlinhaLista;
using Cadastro::BandaLista;
using Cadastro::DesenhoLista;

namespace {

report::Align alinhaLista(AlinhaLista a) {
  return a == AlinhaLista::Direita ? report::Align::Right
         : a == AlinhaLista::Centro ? report::Align::Center
                                    : report::Align::Left;
}

RelatorioPadrao::Folha folhaLista(const DesenhoLista& d) {
  return {report::Paper::Letter, d.paisagem ? report::Orientation::Landscape : report::Orientation::Portrait,
          d.largura};
}

QString documentoLista(const DesenhoLista& d) {
  return d.documento.isEmpty() ? d.nome + QStringLiteral(".rdf") : d.documento;
}

}  // namespace

namespace Cadastro {

std::function<QVariant(const QVariant&)> TabelaCodigos(QList<QPair<QVariant, QString>> entradas, const QString& outro) {
  return [entradas = std::move(entradas), outro](const QVariant& v) -> QVariant {
    if (!vb::IsNull(v) && v.isValid()) {
      const QString texto = v.toString();
      for (const auto& [codigo, nome] : entradas)
        if (codigo.toString() == texto) return nome;
    }
    return outro;
  };
}

}  // namespace Cadastro

acrListaCadastro::acrListaCadastro(const DesenhoLista& d)
    : RelatorioPadrao(d.titulo, documentoLista(d), folhaLista(d)), desenho_(d) {
  setCaption(d.legenda);
  setDocumentName(documentoLista(d));
  const bool grupo = d.forma == DesenhoLista::Forma::Grupo;

  // The page: the design's margins, narrowed evenly where the sheet is too small for them.
  report::PageSettings& ps = pageSettings();
  double esq = d.margemEsquerda, dir = d.margemDireita;
  const double sobra = ps.paperSize().width() - d.largura;
  if (esq + dir > sobra) esq = dir = std::max(0.0, sobra / 2);
  ps.leftMargin = esq;
  ps.rightMargin = dir;
  ps.topMargin = d.margemTopo;
  ps.bottomMargin = d.margemBase;

  // The header box and the footer of the register lists.
  const double b = d.blocoData, fim = d.fimReguas;
  Line2->setPoints({142, 1134}, {fim, 1134});
  Line3->setPoints({2268, 0}, {2268, 1134});
  Line4->setPoints({d.reguaBloco, 0}, {d.reguaBloco, 1134});
  fldData->setGeometry({b, 142, 1559, 283});
  fldHora->setGeometry({b, 425, 1559, 284});
  acrTlo_Titulo->setGeometry({2409, 0, 5245, 567});
  lblPag_Relat->setGeometry({b, 709, 567, 283});
  acrPag_Relat->setGeometry({b + 567, 709, 425, 283});
  Label30->setGeometry({b + 992, 709, 142, 283});
  Label30->setAlignment(report::Align::Center);
  Field8->setGeometry({b + 1134, 709, 425, 283});
  lblFirma->setGeometry({2415, 795, 5235, 345});
  imgLogo->setGeometry({120, 150, 1995, 840});
  PageFooter().setHeight(225);
  Line1->setPoints({142, 0}, {fim, 0});
  Label2->setGeometry({142, 0, 1559, 225});
  lblSistema->setGeometry({fim - 2693, 0, 2693, 225});
  for (auto it = d.posicoes.begin(); it != d.posicoes.end(); ++it)
    if (report::Control* c = control(it.key())) c->setGeometry(it.value());
  if (d.corEmpresa.isValid()) lblFirma->setForeColor(d.corEmpresa);

  if (grupo || !d.colunaGrupo.isEmpty()) {
    const report::Group g = addGroup(d.cabecalhoGrupo, d.rodapeGrupo);
    grupo_ = g.header;
    grupo_->setHeight(d.alturaGrupo >= 0 ? d.alturaGrupo : grupo ? 330 : 225);
    grupo_->setRepeat(d.repeteGrupo);
    g.footer->setHeight(d.alturaRodapeGrupo);
  }
  auto banda = [&](BandaLista bl) -> report::Section* {
    return bl == BandaLista::Cabecalho ? &PageHeader() : bl == BandaLista::Grupo && grupo_ ? grupo_ : &Detail();
  };
  const BandaLista bandaTitulos = grupo ? BandaLista::Grupo : BandaLista::Cabecalho;
  const double topoTitulos = d.topoTitulos >= 0 ? d.topoTitulos : grupo ? 30 : 1156;
  const double topoCampos = d.topoCampos >= 0 ? d.topoCampos : grupo ? 30 : 0;
  Detail().setHeight(d.alturaDetalhe >= 0 ? d.alturaDetalhe : grupo ? 270 : 210);

  bool titulosNoCabecalho = false;
  int rotulos = 37, campos = 1;
  for (const Cadastro::ColunaLista& c : d.colunas) {
    const AlinhaLista alinha = c.direita ? AlinhaLista::Direita : c.alinhamento;
    if (!c.titulo.isEmpty()) {
      const BandaLista onde = c.bandaTitulo.value_or(bandaTitulos);
      titulosNoCabecalho |= onde == BandaLista::Cabecalho;
      const double topo = c.tituloTopo >= 0 ? c.tituloTopo : onde == bandaTitulos ? topoTitulos : 0;
      ++rotulos;
      report::Label& l = banda(onde)->addLabel(c.nomeTitulo.isEmpty() ? QStringLiteral("Label%1").arg(rotulos) : c.nomeTitulo,
                                               c.tituloEsquerda >= 0 ? c.tituloEsquerda : c.esquerda, topo,
                                               c.tituloLargura >= 0 ? c.tituloLargura : c.largura, 225, c.titulo);
      l.setFont({"Arial", d.tamanhoTitulos, true});
      l.setAlignment(alinhaLista(c.alinhamentoTitulo.value_or(alinha)));
    }
    if (!c.campo.isEmpty()) {
      // Field8 is the page header's (the page count).
      if (++campos == 8) ++campos;
      const double topo = c.topo >= 0 ? c.topo : c.banda == BandaLista::Detalhe ? topoCampos : 0;
      report::TextBox& t =
          banda(c.banda)->addTextBox(c.nomeCaixa.isEmpty() ? QStringLiteral("Field%1").arg(campos) : c.nomeCaixa,
                                     c.esquerda, topo, c.largura, 225, c.campo);
      t.setFontSize(d.tamanhoCampos);
      t.setBold(c.negrito);
      t.setAlignment(alinhaLista(alinha));
    }
  }
  PageHeader().setHeight(d.alturaCabecalho >= 0 ? d.alturaCabecalho : titulosNoCabecalho ? 1410 : 1170);
  if (d.reguaTitulos && (titulosNoCabecalho || grupo)) {
    const double regua = d.topoRegua >= 0 ? d.topoRegua : grupo ? 300 : topoTitulos + 223;
    banda(bandaTitulos)->addLine(d.nomeReguaTitulos, 142, regua, fim, regua);
  }
  for (const Cadastro::ReguaLista& r : d.reguas) banda(r.banda)->addLine(r.nome, r.x1, r.y1, r.x2, r.y2);
}

acrListaCadastro& acrListaCadastro::instancia(const DesenhoLista& d) {
  static QHash<QString, std::shared_ptr<acrListaCadastro>> desenhos;
  std::shared_ptr<acrListaCadastro>& p = desenhos[d.nome];
  if (!p) p = std::make_shared<acrListaCadastro>(d);
  return *p;
}

void acrListaCadastro::ActiveReport_DataInitialize() {
  for (const Cadastro::ColunaLista& c : desenho_.colunas)
    if (!c.campo.isEmpty()) fields().add(c.campo);
}

void acrListaCadastro::ActiveReport_ReportStart() {
  InicioPadrao();
  primeiro_ = true;
  // The group in progress: the first row's, on which the run starts.
  if (LeEmpresa() && grupo_ && !desenho_.colunaGrupo.isEmpty() && rs_ && rs_->isOpen() && !rs_->Eof())
    grupo_->setGroupValue(rs_->value(desenho_.colunaGrupo));
}

void acrListaCadastro::ActiveReport_FetchData(bool& eof) {
  if (!rs_ || !rs_->isOpen() || rs_->Eof()) {
    eof = true;
    return;
  }
  bool novo = primeiro_;
  if (grupo_ && !desenho_.colunaGrupo.isEmpty()) {
    const QVariant chave = rs_->value(desenho_.colunaGrupo);
    if (novo || chave != grupo_->groupValue()) {
      novo = true;
      grupo_->setGroupValue(chave);
    }
  }
  primeiro_ = false;
  for (const Cadastro::ColunaLista& c : desenho_.colunas) {
    if (c.campo.isEmpty()) continue;
    if (c.banda == BandaLista::Grupo && desenho_.grupoSoNaQuebra && !novo) {
      field(c.campo) = QString();
      continue;
    }
    const QVariant v = c.daLinha   ? c.daLinha(*rs_)
                       : c.formato ? c.formato(rs_->value(c.coluna))
                                   : rs_->value(c.coluna);
    field(c.campo) = c.comoTexto ? QVariant(FuncoesDiv::NuloTexto(v)) : v;
  }
  if (!desenho_.campoIndice.isEmpty()) toc().add(FuncoesDiv::NuloTexto(field(desenho_.campoIndice).value()));
  rs_->MoveNext();
  eof = false;
}
