-- The contains searches of the product windows: every run of three characters of a product's
-- description and code, kept by triggers, so that a search reads the products that hold the
-- typed text instead of the whole catalogue (the search still applies its own like).
create virtual table produtos_trigramas using fts5(prod_codigo, prod_descr, tokenize = 'trigram');
insert into produtos_trigramas (rowid, prod_codigo, prod_descr) select rowid, prod_codigo, prod_descr from produtos;
create trigger produtos_trigramas_inclui after insert on produtos begin insert into produtos_trigramas (rowid, prod_codigo, prod_descr) values (new.rowid, new.prod_codigo, new.prod_descr); end;
create trigger produtos_trigramas_exclui after delete on produtos begin delete from produtos_trigramas where rowid = old.rowid; end;
create trigger produtos_trigramas_altera after update of prod_codigo, prod_descr on produtos begin update produtos_trigramas set prod_codigo = new.prod_codigo, prod_descr = new.prod_descr where rowid = old.rowid; end;
-- The customer search by part of the name, likewise.
create virtual table clifor_trigramas using fts5(cf_docto, cf_nome, tokenize = 'trigram');
insert into clifor_trigramas (rowid, cf_docto, cf_nome) select rowid, cf_docto, cf_nome from clifor;
create trigger clifor_trigramas_inclui after insert on clifor begin insert into clifor_trigramas (rowid, cf_docto, cf_nome) values (new.rowid, new.cf_docto, new.cf_nome); end;
create trigger clifor_trigramas_exclui after delete on clifor begin delete from clifor_trigramas where rowid = old.rowid; end;
create trigger clifor_trigramas_altera after update of cf_docto, cf_nome on clifor begin update clifor_trigramas set cf_docto = new.cf_docto, cf_nome = new.cf_nome where rowid = old.rowid; end;
