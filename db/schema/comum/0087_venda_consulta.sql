-- What the counter sale's loads read of a service order: the customer's data written on the
-- order, its salesperson and price table, its parts, and the description of each labour
-- entry's service.
alter table ordservico add column os_endereco varchar(60);
alter table ordservico add column os_bairro varchar(40);
alter table ordservico add column os_cidade varchar(40);
alter table ordservico add column os_uf varchar(2);
alter table ordservico add column os_cep integer;
alter table ordservico add column os_fone varchar(20);
alter table ordservico add column os_cnpj varchar(18);
alter table ordservico add column os_inscricao varchar(20);
alter table ordservico add column col_codigo integer;
alter table ordservico add column tab_codigo integer;

create table ordservico_itens (
  emp_codigo   smallint      not null,
  est_codigo   smallint      not null,
  os_numero    integer       not null,
  os_compl     varchar(20)   not null,
  os_item      integer       not null,
  prod_codigo  varchar(20),
  os_descricao varchar(60),
  os_qtde      numeric(19,4),
  os_subtotal  numeric(19,4),
  primary key (emp_codigo, est_codigo, os_numero, os_compl, os_item)
);

alter table ordservico_apontamento add column os_desc_prod varchar(60);

-- The ISS rate of a product's tax rule, read by the loads' item lines.
alter table impostos add column imp_iss numeric(19,4);
