-- Miscellaneous invoices: the header's columns beside the key (company, number, series),
-- and the lines, one per item number of an invoice. The key of both tables refuses a second
-- station that records the same number and series.
alter table nf_diversas add column nfd_subtotal numeric(19,4) default 0;
alter table nf_diversas add column nfd_difer numeric(19,4) default 0;
alter table nf_diversas add column nfd_total numeric(19,4) default 0;
alter table nf_diversas add column login_id varchar(20);
alter table nf_diversas add column mot_codigo integer;
alter table nf_diversas add column veic_codigo integer;
alter table nf_diversas add column nfd_emissao timestamp;
alter table nf_diversas add column nfd_entrega timestamp;

alter table nf_diversas_itens add column nfd_numero integer;
alter table nf_diversas_itens add column nfd_serie varchar(10);
alter table nf_diversas_itens add column item_numero integer;
alter table nf_diversas_itens add column item_vlunit numeric(19,4) default 0;
alter table nf_diversas_itens add column item_qtde numeric(19,4) default 0;
alter table nf_diversas_itens add column item_peso numeric(19,4) default 0;
alter table nf_diversas_itens add column item_subtotal numeric(19,4) default 0;
alter table nf_diversas_itens add column item_difer numeric(19,4) default 0;
alter table nf_diversas_itens add column item_total numeric(19,4) default 0;
alter table nf_diversas_itens add column item_base numeric(19,4) default 0;
alter table nf_diversas_itens add column item_aicms numeric(19,4) default 0;
alter table nf_diversas_itens add column item_vicms numeric(19,4) default 0;
alter table nf_diversas_itens add column item_aipi numeric(19,4) default 0;
alter table nf_diversas_itens add column item_vipi numeric(19,4) default 0;
alter table nf_diversas_itens add column item_aiss numeric(19,4) default 0;
alter table nf_diversas_itens add column item_viss numeric(19,4) default 0;
alter table nf_diversas_itens add column item_bruto numeric(19,4) default 0;
alter table nf_diversas_itens add column item_unidade varchar(10);
create unique index nf_diversas_itens_linha on nf_diversas_itens (emp_codigo, nfd_numero, nfd_serie, item_numero);

-- The delivery routes' postal-code ranges (filled outside these programs).
create table rotas_detalhe (
  id         {{AUTO_ID}},
  emp_codigo smallint,
  rot_codigo integer,
  rot_cepini integer,
  rot_cepfim integer
);
create index rotas_detalhe_rota on rotas_detalhe (emp_codigo, rot_codigo);
